#pragma once

#include "demo/demo_data.h"
#include "demo/demo_random.h"
#include "platform/result.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <algorithm>
#include <vector>

namespace xl::demo {

// A part number of the station's catalogue and its unit cost in cents.
struct Part {
  QString number;
  long long unitCost;
};

// A vehicle model of the station's workshop: its code and its report model
// group ('1' to '6'; empty for a model that no group takes).
struct Model {
  QString code;
  QString group;
};

// What the pieces of the demo station share while they are written, in the
// order of demo_data.cpp.
struct Context {
  Context(SqlConnection& database, const DemoDataOptions& demoOptions, const QDate& firstDay, const QDate& today)
      : db(database),
        options(demoOptions),
        periodStart(firstDay),
        periodEnd(firstDay.addDays(firstDay.daysInMonth() - 1)),
        lastDay(today >= periodStart && today < periodEnd ? today : periodEnd) {}

  // Whether the current month runs still: nothing of it lies after lastDay.
  bool inProgress() const { return lastDay < periodEnd; }
  // The day `offset` days into the current month, no later than lastDay.
  QDate dayInMonth(int offset) const { return std::min(periodStart.addDays(std::max(offset, 0)), lastDay); }
  // The day `days` after the period end; while the month is in progress,
  // which has no business after today, its last day with business.
  QDate afterEnd(int days) const { return inProgress() ? lastDay : periodEnd.addDays(days); }

  SqlConnection& db;
  DemoDataOptions options;
  QDate periodStart;                 // first day of the current month
  QDate periodEnd;                   // its last day
  QDate lastDay;                     // the last day with business: periodEnd, or today in a month in progress
  QHash<QString, QVariant> profile;  // the profile's figures by column, for the record's copies
  long long productiveWorkers = 0;   // productive staff, tenths
  long long effectiveWorkers = 0;    // effective productive staff, tenths
  long long labourRate = 0;          // cents per hour, customer work
  long long warrantyLabourRate = 0;  // cents per hour, warranty work
  std::vector<Model> models;
  std::vector<Part> parts;
  long long stockValue = 0;              // cents, of the stock written
  long long purchaseOrdersInPeriod = 0;  // purchase orders dated in the current month
  long long issueDocuments = 0;          // issue documents numbered so far
  // The model codes already in the shared model table, of the stations
  // written before this one in the same database; null for none.
  QSet<QString>* modelsWritten = nullptr;
  // The serial number of the station's first repair order: serials are
  // unique in the database, across its stations.
  int firstSerial = 1;
};

// The profile, the repair and parts parameters, the vehicle models and the
// names of the model groups; fills profile, models and the labour rates.
Status writeStation(Context& context);
// The parts catalogue (kept in parts), the stock and the purchase orders.
Status writeParts(Context& context);
// The stored records of the earlier months of the year (with years of
// history, of every month of those years too) and the current month's
// record with its hand-kept figures.
Status writeMonthlyRecords(Context& context);
// Parts sales orders with their lines and issue documents.
Status writeSalesOrders(Context& context);
// Repair orders with their work items and parts issue documents.
Status writeRepairOrders(Context& context);

// What a month of the station's repair orders and parts sales comes to on
// average under the report's rules, in the units of the monthly record:
// vehicles, hours in hundredths, amounts in cents without tax. The finance
// module is taken to be off. The stored earlier months are drawn around it.
struct UsualMonth {
  long long vehicles = 0;  // settled customer orders, each once
  long long firstServices = 0, claims = 0, maintenances = 0, generalRepairs = 0, bodyRepairs = 0, repeatRepairs = 0,
            inspections = 0, internalItems = 0;
  long long maintenanceHours = 0, generalHours = 0, bodyHours = 0, warrantyHours = 0, inspectionHours = 0,
            internalHours = 0;
  long long customerLabour = 0, warrantyLabour = 0;
  long long maintenanceParts = 0, claimParts = 0, generalParts = 0, bodyParts = 0, repairPartsCost = 0;
  long long retail = 0, retailCost = 0;
};
// The repair orders' part for `orders` orders a month, from the mix the
// repair orders are drawn from.
UsualMonth usualRepairs(const Context& context, long long orders);
// The part of the parts sales that go with `orders` repair orders.
void addUsualSales(const Context& context, long long orders, UsualMonth& month);

// The stream of random draws of each piece.
enum Stream : unsigned { kStationStream = 1, kPartsStream, kRecordStream, kSalesStream, kOrderStream, kHistoryStream };

// A settlement, payment or order date of the station: most in the current
// month up to its last day with business, a few in the three months before
// it and, once the month is over, a few in the days after the period end.
// With years of history, they spread evenly over the history and the
// current month up to its last day with business, and a few of the current
// month's fall after the period end.
QDate businessDay(Random& random, const Context& context);
// The repair orders of a month: all of them, or with years of history
// their share of one month of it.
long long ordersInMonth(const Context& context);
// The number of the station's `n`-th document of a kind: `prefix`, the
// station code and eight digits, unique across the database's stations.
QString documentNumber(const Context& context, const char* prefix, long long n);
// A time of day within working hours, in seconds.
int workingSecond(Random& random);
// The invoice of an order: none yet, a blank number, or issued.
enum class Invoice { None, Blank, Issued };
// The cfph value of an invoice: NULL, a blank, or `prefix` and the serial.
QVariant invoiceNumber(Invoice invoice, const char* prefix, int serial);

}  // namespace xl::demo
