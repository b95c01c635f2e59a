#include "demo/demo_context.h"
#include "demo/demo_format.h"
#include "demo/demo_table_rows.h"
#include "model/report_tables.h"

#include <QHash>
#include <algorithm>
#include <array>

namespace xl::demo {

namespace {

// Each month figure and its year-to-date column. nljgzr, which no page
// shows, is taken as the working days of the year to date.
constexpr std::array<std::pair<const char*, const char*>, 34> kYearToDate{{
    {"ngzr", "nljgzr"},        {"nscxgsc", "nscxgsc1"},   {"nscxgsg", "nscxgsg1"}, {"nscxgsi", "nscxgsi1"},
    {"nfscxwgs", "nfscxwgs1"}, {"nqqxs", "nqqxs1"},       {"ngssrc", "ngssrc1"},   {"ngssrg", "ngssrg1"},
    {"ngssri", "ngssri1"},     {"nscxrygz", "nscxrygz1"}, {"nnbcb", "nnncb1"},     {"ngjsbyh", "ngjsbyh1"},
    {"nfscxgz", "nfscxgz1"},   {"nshkz", "nshkz1"},       {"nkgcb", "nkgcb1"},     {"nyjdh", "nyjdh1"},
    {"nlcf", "nlcf1"},         {"ngzs", "ngzs1"},         {"nbyzj", "nbyzj1"},     {"nzj", "nzj1"},
    {"nglf", "nglf1"},         {"nggf", "nggf1"},         {"nbjxssr", "nbjxssr1"}, {"nbjwxsr", "nbjwxsr1"},
    {"nbjxscb", "nbjxscb1"},   {"nbjwxcb", "nbjwxcb1"},   {"nqtsr", "nqtsr1"},     {"nfwzz", "nfwzz1"},
    {"nspjsj", "nspjsj1"},     {"nbjpx", "nbjpx1"},       {"njspx", "njspx1"},     {"nwcfw", "nwcfw1"},
    {"ngzfw", "ngzfw1"},       {"nxszc", "nxszc1"},
}};

// Shares of the vehicles per model group 1 to 5, in percent, as the
// repair orders draw their models; of the rest, kUngroupedPercent are of
// a model without a group and the others of other models.
constexpr std::array<int, 5> kGroupShare{30, 25, 18, 8, 5};
constexpr int kUngroupedPercent = 2;

// The figures of one record, each in units of its column's last digit
// (tenths for decimal(1), cents for decimal(2)).
class Figures {
public:
  void set(const char* column, long long units) { units_.insert(QString::fromLatin1(column), units); }
  void setWhole(const QString& column, long long value) {
    long long units = value;
    for (int i = 0; i < monthlyRecordTable().column(column)->scaleOrLength; ++i) units *= 10;
    units_.insert(column, units);
  }
  void setWhole(const char* column, long long value) { setWhole(QString::fromLatin1(column), value); }
  const QHash<QString, long long>& units() const { return units_; }
  QHash<QString, long long>& units() { return units_; }

private:
  QHash<QString, long long> units_;
};

int weekdays(int year, int month) {
  int count = 0;
  for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1))
    if (day.dayOfWeek() <= 5) ++count;
  return count;
}

// `amount` in the proportion `part` to `whole`, rounded down, without
// overflowing at a station of a million orders.
long long inProportion(long long amount, long long part, long long whole) {
  return whole ? amount / whole * part + amount % whole * part / whole : 0;
}

// `low` to `high` per mille of `amount`.
long long perMille(Random& random, long long amount, int low, int high) {
  return inProportion(amount, random.between(low, high), 1000);
}

// Station-wide costs that change little from month to month.
struct FixedCosts {
  long long rent;
  long long depreciation;
};

// The figures kept by hand: working days, non-productive and absence
// hours, rates, costs, other income and the columns no page shows. The
// costs are those of a station that earns `labour` cents of labour income
// in a usual month: wages take about half of it, running costs a quarter,
// and a modest profit is left.
void addHandKept(Figures& f, Random& random, const Context& context, int year, int month, long long labour,
                 const FixedCosts& fixed) {
  f.set("ngzr", weekdays(year, month) * 10);
  f.set("ngsde", context.labourRate);
  f.set("nspgwde", context.warrantyLabourRate);
  // Hours in tenths for each productive worker, whose head count is in
  // tenths itself.
  f.set("nfscxwgs", context.productiveWorkers * random.between(30, 45));
  f.set("nqqxs", context.productiveWorkers * random.between(4, 12));
  const long long productiveWages = perMille(random, labour, 330, 380);
  const long long otherWages = perMille(random, labour, 90, 120);
  f.set("nscxrygz", productiveWages);
  f.set("nnbcb", perMille(random, labour, 0, 20));
  f.set("ngjsbyh", perMille(random, labour, 15, 25));
  f.set("nfscxgz", otherWages);
  f.set("nshkz", (productiveWages + otherWages) * 28 / 100);
  f.set("nkgcb", perMille(random, labour, 20, 30));
  f.set("nyjdh", perMille(random, labour, 4, 7));
  f.set("nlcf", perMille(random, labour, 3, 10));
  f.set("ngzs", perMille(random, labour, 10, 20));
  f.set("nbyzj", random.around(fixed.depreciation, 5));
  f.set("nzj", fixed.rent);
  f.set("nglf", perMille(random, labour, 20, 30));
  f.set("nggf", perMille(random, labour, 10, 20));
  f.set("nqtsr", perMille(random, labour, 20, 60));
  for (int group = 1; group <= 5; ++group) {
    f.setWhole(QStringLiteral("nbyl%1").arg(group), random.between(200, 2000));
    f.setWhole(QStringLiteral("nda%1").arg(group), random.between(50, 500));
  }
  for (const char* column : {"nfwzz", "nspjsj", "nbjpx", "njspx", "nwcfw", "ngzfw", "nxszc"})
    f.setWhole(column, random.between(0, 20));
}

// The vehicles by model group, each split into mechanical and body/paint
// work in the shares of the usual month.
void addCountsByModelGroup(Figures& f, Random& random, const UsualMonth& usual) {
  const long long vehicles = usual.vehicles + usual.internalItems;
  const long long mechanicalVehicles = vehicles - usual.bodyRepairs;
  long long mechanical = 0, body = 0;
  auto addGroup = [&](const QString& suffix, long long groupVehicles, bool other) {
    const long long groupBody = inProportion(groupVehicles, usual.bodyRepairs, vehicles);
    const long long groupMechanical = groupVehicles - groupBody;
    mechanical += groupMechanical;
    body += groupBody;
    if (other) {
      f.setWhole("nqtjd", groupMechanical);
      f.setWhole("nqtbj", groupBody);
      return;
    }
    f.setWhole(QStringLiteral("njd") + suffix, groupMechanical);
    f.setWhole(QStringLiteral("nbj") + suffix, groupBody);
    f.setWhole(QStringLiteral("nsb") + suffix, inProportion(groupMechanical, usual.firstServices, mechanicalVehicles));
    f.setWhole(QStringLiteral("nby") + suffix, inProportion(groupMechanical, usual.maintenances, mechanicalVehicles));
    f.setWhole(QStringLiteral("ncf") + suffix, inProportion(groupMechanical, usual.repeatRepairs, mechanicalVehicles));
  };
  long long grouped = 0;
  for (int group = 1; group <= 5; ++group) {
    const long long groupVehicles = random.around(vehicles * kGroupShare[group - 1] / 100, 10);
    grouped += groupVehicles;
    addGroup(QString::number(group), groupVehicles, false);
  }
  addGroup(QString(), std::max(0LL, vehicles * (100 - kUngroupedPercent) / 100 - grouped), true);
  f.setWhole("njd", mechanical);
  f.setWhole("nbj", body);
}

void addCountsByOrderType(Figures& f, Random& random, const UsualMonth& usual) {
  const std::array<std::pair<const char*, long long>, 8> counts{{{"nadsb", usual.firstServices},
                                                                 {"nadby", usual.maintenances},
                                                                 {"nadsp", usual.claims},
                                                                 {"nadybwx", usual.generalRepairs},
                                                                 {"nadbj", usual.bodyRepairs},
                                                                 {"nadpdi", usual.inspections},
                                                                 {"nadcf", usual.repeatRepairs},
                                                                 {"nadqtbm", usual.internalItems}}};
  for (const auto& [column, count] : counts) f.setWhole(column, random.around(count, 8));
}

// The figures a generation computes and the save stores: counts, hours,
// labour income and parts figures of a month of the usual kind.
void addGenerated(Figures& f, Random& random, const Context& context, const UsualMonth& usual) {
  if (context.options.reportType == 1)
    addCountsByOrderType(f, random, usual);
  else
    addCountsByModelGroup(f, random, usual);

  // Hours in tenths.
  const long long maintenance = random.around(usual.maintenanceHours / 10, 5);
  const long long general = random.around(usual.generalHours / 10, 5);
  const long long body = random.around(usual.bodyHours / 10, 5);
  const long long warranty = random.around(usual.warrantyHours / 10, 5);
  const long long internal = random.around(usual.internalHours / 10, 5);
  const long long inspection = random.around(usual.inspectionHours / 10, 5);
  f.set("nscxcby", maintenance);
  f.set("nscxcyb", general);
  f.set("nscxcbj", body);
  f.set("nscxgsc", maintenance + general + body);
  f.set("nscxgsg", warranty);
  f.set("nqtbmcl", internal);
  f.set("npdi", inspection);
  f.set("nscxgsi", internal + inspection);

  // Labour income in step with the hours; internal work earns none.
  const long long customerHours = usual.maintenanceHours + usual.generalHours + usual.bodyHours;
  f.set("ngssrc", inProportion(usual.customerLabour, (maintenance + general + body) * 10, customerHours));
  f.set("ngssrg", inProportion(usual.warrantyLabour, warranty * 10, usual.warrantyHours));
  f.set("ngssri", 0);

  const long long routine = random.around(usual.maintenanceParts, 8);
  const long long claims = random.around(usual.claimParts, 8);
  const long long repairs = random.around(usual.generalParts, 8);
  const long long bodyParts = random.around(usual.bodyParts, 8);
  const long long repairParts = routine + claims + repairs + bodyParts;
  const long long usualRepairParts = usual.maintenanceParts + usual.claimParts + usual.generalParts + usual.bodyParts;
  const long long retail = random.around(usual.retail, 10);
  f.set("nbjcgby", routine);
  f.set("nspbj", claims);
  f.set("nybwx", repairs);
  f.set("nbjyq", bodyParts);
  f.set("nbjwxsr", repairParts);
  f.set("nbjwxcb", random.around(inProportion(usual.repairPartsCost, repairParts, usualRepairParts), 3));
  f.set("nbjxssr", retail);
  f.set("nbjxscb", random.around(inProportion(usual.retailCost, retail, usual.retail), 3));
  f.set("nbjkcje", random.around(context.stockValue, 8));
  f.setWhole("nkcpz", random.around(static_cast<long long>(context.parts.size()), 3));
  f.setWhole("ndhcs", random.around(context.purchaseOrdersInPeriod, 15));
}

// The repair orders that the generation of a month counts. Its dates are
// bounded from above only: with years of history it counts every order up
// to the month's end, a share of them as the orders spread evenly.
long long ordersThrough(const Context& context, int year, int month) {
  const int years = context.options.historyYears;
  if (!years) return ordersInMonth(context);
  const QDate first = context.periodStart.addYears(-years);
  const QDate end = std::min(QDate(year, month, 1).addMonths(1).addDays(-1), context.lastDay);
  return inProportion(context.options.orders, first.daysTo(end) + 1, first.daysTo(context.lastDay) + 1);
}

// Adds each month figure present to the year to date of the month before.
void chainYearToDate(Figures& f, const QHash<QString, long long>& previous) {
  for (const auto& [month, yearToDate] : kYearToDate) {
    const QString monthColumn = QString::fromLatin1(month);
    if (!f.units().contains(monthColumn)) continue;
    const QString ytdColumn = QString::fromLatin1(yearToDate);
    f.units().insert(ytdColumn, f.units().value(monthColumn) + previous.value(ytdColumn));
  }
}

std::vector<QVariant> recordRow(const Context& context, int year, int month, const Figures& f) {
  std::vector<QVariant> row;
  for (const TableColumn& c : monthlyRecordTable().columns) {
    if (c.name == u"cgsh")
      row.emplace_back(context.options.station);
    else if (c.name == u"cnf")
      row.emplace_back(QStringLiteral("%1").arg(year, 4, 10, QChar(u'0')));
    else if (c.name == u"cyf")
      row.emplace_back(QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
    else if (auto units = f.units().constFind(c.name); units != f.units().constEnd())
      row.emplace_back(fixedText(*units, c.type == SqlType::Decimal ? c.scaleOrLength : 0));
    else if (context.options.profileCopy)
      row.push_back(context.profile.value(c.name));
    else
      row.emplace_back();
  }
  return row;
}

// The records of the years of history before the current year, from the
// month the history starts: each stored as its generation and save made
// it, the year to date starting again each January. They draw from a stream
// of their own, so that the current year's records are the same with
// history and without.
Status writeHistoryRecords(Context& context, TableRows& insert, long long labour, const FixedCosts& fixed) {
  Random random(context.options.seed, kHistoryStream);
  const int currentYear = context.periodStart.year();
  const int years = context.options.historyYears;
  for (int year = currentYear - years; year < currentYear; ++year) {
    QHash<QString, long long> previous;
    for (int month = year == currentYear - years ? context.periodStart.month() : 1; month <= 12; ++month) {
      Figures f;
      addHandKept(f, random, context, year, month, labour, fixed);
      const long long orders = random.around(ordersThrough(context, year, month), 6);
      UsualMonth usual = usualRepairs(context, orders);
      addUsualSales(context, orders, usual);
      addGenerated(f, random, context, usual);
      chainYearToDate(f, previous);
      if (Status written = insert.add(recordRow(context, year, month, f)); !written) return written;
      previous = f.units();
    }
  }
  return {};
}

}  // namespace

Status writeMonthlyRecords(Context& context) {
  Random random(context.options.seed, kRecordStream);
  QStringList columns;
  for (const TableColumn& c : monthlyRecordTable().columns) columns << c.name;
  TableRows insert(context, monthlyRecordTable().name, columns);

  const UsualMonth current = usualRepairs(context, ordersInMonth(context));
  const long long labour = current.customerLabour + current.warrantyLabour;
  const FixedCosts fixed{perMille(random, labour, 100, 130), perMille(random, labour, 30, 40)};
  if (Status written = writeHistoryRecords(context, insert, labour, fixed); !written) return written;
  QHash<QString, long long> previous;
  const int year = context.periodStart.year();
  const int currentMonth = context.periodStart.month();
  for (int month = 1; month <= currentMonth; ++month) {
    Figures f;
    addHandKept(f, random, context, year, month, labour, fixed);
    // The current month's computed figures wait for its generation.
    if (month < currentMonth) {
      // A month about as busy as the current one.
      const long long orders = random.around(ordersThrough(context, year, month), 6);
      UsualMonth earlier = usualRepairs(context, orders);
      addUsualSales(context, orders, earlier);
      addGenerated(f, random, context, earlier);
    }
    chainYearToDate(f, previous);
    if (Status written = insert.add(recordRow(context, year, month, f)); !written) return written;
    previous = f.units();
  }
  return insert.finish();
}

}  // namespace xl::demo
