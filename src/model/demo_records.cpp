/*
 * Fills the monthly record table with demo rows, one for each month from January to the month in
 * which the context's period starts. Each month's figures are gathered in a map, first the
 * hand-kept ones and then, except for the current month, the generated ones; the year to date is
 * chained on from the month before, and the map is turned into a table row. Figures stay integers
 * until that last step, so sums and shares involve no floating point. One random generator runs
 * through all the steps, so adding or moving a draw changes the figures drawn after it.
 */
#include "model/demo_context.h"
#include "model/demo_format.h"
#include "model/report_tables.h"
#include "platform/batch_insert.h"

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

// Shares of the vehicles per model group 1 to 5, in percent; the rest are
// other models.
constexpr std::array<int, 5> kGroupShare{30, 25, 18, 8, 5};

// The figures of one record, each in units of its column's last digit
// (tenths for decimal(1), cents for decimal(2)).
class Figures {
public:
  void set(const char* column, long long units) { units_.insert(QString::fromLatin1(column), units); }
  // Scales a whole number to the column's units by appending a zero per decimal place: 12 in a
  // column with one decimal becomes 120. The column must exist in the monthly record table, since
  // its definition is read without a check.
  void setWhole(const QString& column, long long value) {
    long long units = value;
    for (int i = 0; i < monthlyRecordTable().column(column)->scaleOrLength; ++i) units *= 10;
    units_.insert(column, units);
  }
  void setWhole(const char* column, long long value) { setWhole(QString::fromLatin1(column), value); }
  const QHash<QString, long long>& units() const { return units_; }
  QHash<QString, long long>& units() { return units_; }

private:
  // A column missing here counts as not set: it gets no year to date, and its row value comes from
  // the profile.
  QHash<QString, long long> units_;
};

// Counts Monday to Friday by stepping through the days until the month changes. Public holidays
// are not taken off: March 2024 gives 21.
int weekdays(int year, int month) {
  int count = 0;
  for (QDate day(year, month, 1); day.month() == month; day = day.addDays(1))
    if (day.dayOfWeek() <= 5) ++count;
  return count;
}

// Station-wide costs that change little from month to month.
struct FixedCosts {
  // Goes into every month's record unchanged.
  long long rent;
  // The centre around which each month's figure is drawn afresh.
  long long depreciation;
};

// The figures kept by hand: working days, non-productive and absence
// hours, rates, costs, other income and the columns no page shows.
void addHandKept(Figures& f, Random& random, const Context& context, int month, const FixedCosts& fixed) {
  // Days are stored in tenths, so 21 weekdays become 210.
  f.set("ngzr", weekdays(context.periodStart.year(), month) * 10);
  f.set("ngsde", context.labourRate);
  f.set("nspgwde", context.warrantyLabourRate);
  f.set("nfscxwgs", random.between(1200, 2600));
  f.set("nqqxs", random.between(240, 960));
  // The division by 10 takes effectiveWorkers as tenths of a worker: 85 at a drawn wage of 550000
  // gives 4675000.
  const long long productiveWages = context.effectiveWorkers * random.around(550000, 10) / 10;
  const long long otherWages =
      context.profile.value(QStringLiteral("nfscxry")).toLongLong() * random.around(450000, 10);
  f.set("nscxrygz", productiveWages);
  f.set("nnbcb", random.between(0, 3000) * 100);
  f.set("ngjsbyh", random.between(1500, 4000) * 100);
  f.set("nfscxgz", otherWages);
  // Taken as 30 percent of both wage sums, so these have to be drawn first.
  f.set("nshkz", (productiveWages + otherWages) * 30 / 100);
  f.set("nkgcb", random.between(3000, 7000) * 100);
  f.set("nyjdh", random.between(800, 1500) * 100);
  f.set("nlcf", random.between(500, 3000) * 100);
  f.set("ngzs", random.between(2000, 6000) * 100);
  f.set("nbyzj", random.around(fixed.depreciation, 5));
  f.set("nzj", fixed.rent);
  f.set("nglf", random.between(5000, 9000) * 100);
  f.set("nggf", random.between(2000, 8000) * 100);
  f.set("nqtsr", random.between(3000, 12000) * 100);
  for (int group = 1; group <= 5; ++group) {
    f.setWhole(QStringLiteral("nbyl%1").arg(group), random.between(200, 2000));
    f.setWhole(QStringLiteral("nda%1").arg(group), random.between(50, 500));
  }
  for (const char* column : {"nfwzz", "nspjsj", "nbjpx", "njspx", "nwcfw", "ngzfw", "nxszc"})
    f.setWhole(column, random.between(0, 20));
}

// Splits the vehicles over the five model groups and the other models, and sums the parts as they
// are written, so that njd and nbj match the group columns even where the random shares do not add
// up to the vehicles.
void addCountsByModelGroup(Figures& f, Random& random, long long vehicles) {
  long long mechanical = 0, body = 0;
  auto addGroup = [&](const QString& suffix, long long groupVehicles, bool other) {
    // The body share is rounded down and the mechanical share takes the remainder, so no vehicle
    // is lost: 45 vehicles give 5 body and 40 mechanical, and of these 40 nsb gets 4, nby 12 and
    // ncf 1.
    const long long groupBody = groupVehicles * 12 / 100;
    const long long groupMechanical = groupVehicles - groupBody;
    mechanical += groupMechanical;
    body += groupBody;
    // Other models have only these two columns, without the finer split.
    if (other) {
      f.setWhole("nqtjd", groupMechanical);
      f.setWhole("nqtbj", groupBody);
      return;
    }
    f.setWhole(QStringLiteral("njd") + suffix, groupMechanical);
    f.setWhole(QStringLiteral("nbj") + suffix, groupBody);
    f.setWhole(QStringLiteral("nsb") + suffix, groupMechanical * 10 / 100);
    f.setWhole(QStringLiteral("nby") + suffix, groupMechanical * 32 / 100);
    f.setWhole(QStringLiteral("ncf") + suffix, groupMechanical * 3 / 100);
  };
  long long grouped = 0;
  for (int group = 1; group <= 5; ++group) {
    const long long groupVehicles = random.around(vehicles * kGroupShare[group - 1] / 100, 15);
    grouped += groupVehicles;
    addGroup(QString::number(group), groupVehicles, false);
  }
  // The rest is held at zero or above, in case the drawn groups exceed the vehicles.
  addGroup(QString(), std::max(0LL, vehicles - grouped), true);
  f.setWhole("njd", mechanical);
  f.setWhole("nbj", body);
}

// The shares add up to 100 percent, but each count is drawn on its own, so their sum can differ
// from the vehicles.
void addCountsByOrderType(Figures& f, Random& random, long long vehicles) {
  const std::array<std::pair<const char*, int>, 8> shares{{{"nadsb", 10},
                                                           {"nadby", 30},
                                                           {"nadsp", 8},
                                                           {"nadybwx", 27},
                                                           {"nadbj", 12},
                                                           {"nadpdi", 5},
                                                           {"nadcf", 3},
                                                           {"nadqtbm", 5}}};
  for (const auto& [column, share] : shares) f.setWhole(column, random.around(vehicles * share / 100, 15));
}

// The figures a generation computes and the save stores: counts, hours,
// labour income and parts figures, scaled to the month's vehicles.
void addGenerated(Figures& f, Random& random, const Context& context, long long vehicles) {
  if (context.options.reportType == 1)
    addCountsByOrderType(f, random, vehicles);
  else
    addCountsByModelGroup(f, random, vehicles);

  // Hours in tenths: per vehicle 1.9 h maintenance, 3.4 h general repair,
  // 7.5 h body/paint, 2.2 h warranty, 3 h internal, 0.8 h PDI.
  const long long maintenance = random.around(vehicles * 30 / 100 * 19, 10);
  // The arithmetic runs from left to right, cutting the share to whole vehicles before the hours
  // are applied: 45 vehicles give 12, and 12 * 34 = 408 tenths, the centre of the draw.
  const long long general = random.around(vehicles * 27 / 100 * 34, 10);
  const long long body = random.around(vehicles * 12 / 100 * 75, 10);
  const long long warranty = random.around(vehicles * 18 / 100 * 22, 10);
  const long long internal = random.around(vehicles * 5 / 100 * 30, 10);
  const long long pdi = random.around(vehicles * 5 / 100 * 8, 10);
  f.set("nscxcby", maintenance);
  f.set("nscxcyb", general);
  f.set("nscxcbj", body);
  // The totals are summed from the drawn parts, not drawn themselves, so they agree with the
  // columns above.
  f.set("nscxgsc", maintenance + general + body);
  f.set("nscxgsg", warranty);
  f.set("nqtbmcl", internal);
  f.set("npdi", pdi);
  f.set("nscxgsi", internal + pdi);

  // Labour income without the 6 % tax; internal work earns none.
  f.set("ngssrc", (maintenance + general + body) * context.labourRate / 10 * 100 / 106);
  // Dividing by 10 turns tenths of hours into hours, and 100 / 106 takes the tax out: 100 tenths
  // at a rate of 10600 give 106000, then 100000.
  f.set("ngssrg", warranty * context.warrantyLabourRate / 10 * 100 / 106);
  // The zero is set explicitly so that the column counts as present; otherwise the row would take
  // the profile's value and the year to date would be skipped.
  f.set("ngssri", 0);

  // Parts income in cents, per vehicle of each kind of work.
  const long long routine = random.around(vehicles * 30 / 100 * 35000, 12);
  const long long claims = random.around(vehicles * 18 / 100 * 60000, 12);
  const long long repairs = random.around(vehicles * 27 / 100 * 90000, 12);
  const long long bodyParts = random.around(vehicles * 12 / 100 * 150000, 12);
  // Retail sales stay out of this sum; they have their own income and cost columns.
  const long long repairParts = routine + claims + repairs + bodyParts;
  const long long retail = random.around(vehicles * 25000, 15);
  f.set("nbjcgby", routine);
  f.set("nspbj", claims);
  f.set("nybwx", repairs);
  f.set("nbjyq", bodyParts);
  f.set("nbjwxsr", repairParts);
  // Cost is drawn as a percentage of the income, so it stays below it.
  f.set("nbjwxcb", repairParts * random.between(64, 72) / 100);
  f.set("nbjxssr", retail);
  f.set("nbjxscb", retail * random.between(70, 78) / 100);
  f.set("nbjkcje", random.around(context.stockValue, 8));
  f.setWhole("nkcpz", random.around(static_cast<long long>(context.parts.size()), 3));
  f.setWhole("ndhcs", random.between(10, 22));
}

// Adds each month figure present to the year to date of the month before.
void chainYearToDate(Figures& f, const QHash<QString, long long>& previous) {
  for (const auto& [month, yearToDate] : kYearToDate) {
    const QString monthColumn = QString::fromLatin1(month);
    // In the current month the generated figures are absent, so their year-to-date columns stay
    // unset too.
    if (!f.units().contains(monthColumn)) continue;
    const QString ytdColumn = QString::fromLatin1(yearToDate);
    // January finds nothing in previous and starts from 0. With ngzr at 230 in January and 210 in
    // February, nljgzr becomes 230 and then 440.
    f.units().insert(ytdColumn, f.units().value(monthColumn) + previous.value(ytdColumn));
  }
}

// Builds the values in the table's column order, the same order in which writeMonthlyRecords names
// the columns to the insert. The key columns come first in the choice, then a figure from the map,
// then the profile's value. Year and month are zero-padded text, so March is 03.
std::vector<QVariant> recordRow(const Context& context, int month, const Figures& f) {
  std::vector<QVariant> row;
  for (const TableColumn& c : monthlyRecordTable().columns) {
    if (c.name == u"cgsh")
      row.emplace_back(context.options.station);
    else if (c.name == u"cnf")
      row.emplace_back(QStringLiteral("%1").arg(context.periodStart.year(), 4, 10, QChar(u'0')));
    else if (c.name == u"cyf")
      row.emplace_back(QStringLiteral("%1").arg(month, 2, 10, QChar(u'0')));
    else if (auto units = f.units().constFind(c.name); units != f.units().constEnd())
      row.emplace_back(fixedText(*units, c.type == SqlType::Decimal ? c.scaleOrLength : 0));
    else
      row.push_back(context.profile.value(c.name));
  }
  return row;
}

}  // namespace

bool writeMonthlyRecords(Context& context) {
  Random random(context.options.seed, kRecordStream);
  QStringList columns;
  for (const TableColumn& c : monthlyRecordTable().columns) columns << c.name;
  BatchInsert insert(context.db, monthlyRecordTable().name, columns);

  // Drawn once before the loop so that all months share them. Braces evaluate from left to right,
  // which fixes the order of the two draws.
  const FixedCosts fixed{random.between(20, 35) * 100000, random.between(90, 120) * 10000};
  // Half the orders, but at least 40, so that small demos still have vehicles to split: 60 orders
  // give 40, 300 give 150.
  const long long usualVehicles = std::max(40, context.options.orders / 2);
  QHash<QString, long long> previous;
  const int currentMonth = context.periodStart.month();
  for (int month = 1; month <= currentMonth; ++month) {
    Figures f;
    addHandKept(f, random, context, month, fixed);
    // The current month's computed figures wait for its generation.
    if (month < currentMonth) addGenerated(f, random, context, random.around(usualVehicles, 12));
    chainYearToDate(f, previous);
    if (!insert.add(recordRow(context, month, f))) return fail(context, insert);
    // Must follow chainYearToDate, because the next month adds to the year-to-date columns stored
    // by it.
    previous = f.units();
  }
  return insert.finish() || fail(context, insert);
}

}  // namespace xl::demo
