/*
 * Judges whether a month was generated too early, by late settlements, orders still open and
 * weekdays gone by. The first two come from queries that return one row of two counts, the last
 * from the period's dates in the host values. Each measure is compared with its percentage by
 * cross-multiplying whole numbers and adds a flag for the whole month when it fails. A database
 * error returns at once and leaves the flags added before it in the list.
 */
#include "review/completeness_check.h"

#include "model/filters.h"
#include "review/review_thresholds.h"

namespace xl {

namespace {

using namespace review;

// The first `columns` values of the one row of `query`.
Result<std::vector<long long>> counts(SqlConnection& db, const SqlFragment& query, int columns) {
  // The query must select at least `columns` columns, since at() throws on a shorter row.
  const std::optional<std::vector<QVariant>> row = db.selectRow(query.text, query.params);
  if (!row) return Failure{QStringLiteral("检查本月是否完整时数据库出错：%1").arg(db.lastError())};
  std::vector<long long> values;
  for (int i = 0; i < columns; ++i) values.push_back(row->at(static_cast<size_t>(i)).toLongLong());
  return values;
}

// Counts Monday to Friday with both ends included, public holidays too; 0 when `last` lies before
// `first`.
int weekdaysBetween(const QDate& first, const QDate& last) {
  int count = 0;
  for (QDate day = first; day <= last; day = day.addDays(1))
    if (day.dayOfWeek() <= 5) ++count;
  return count;
}

// The empty column makes the acknowledgement key end in a slash, as in "open_orders/".
ReviewFlag monthFlag(const char* code, const QString& label, const QString& value, const QString& why) {
  return {QString::fromLatin1(code), QString(), label, value, why, 0};
}

}  // namespace

Status checkCompleteness(ReportWindow& window, const QDate& generatedOn, std::vector<ReviewFlag>& flags) {
  SqlConnection& db = window.sqlca();
  const HostValues& host = window.host();
  const WorkingValues& v = window.values();
  // Year first and padded with zeros, so that comparing these texts compares the dates.
  const QString generated = generatedOn.toString(QStringLiteral("yyyy/MM/dd"));
  // Settled orders of the period, and those settled after its end by the
  // generation, of repair orders (dxl013 o by djsrq) and parts sales
  // (dbj033 s by dfkrq).
  const auto settledCounts = [&](const SqlFragment& from, const QString& date, const SqlFragment& rule) {
    const SqlFragment inPeriod = periodRule(db, date, v.is_qsrq, v.is_jzrq);
    // Strictly after the period's end, up to and including the day of generation. For a period
    // that ends on the 31st and a generation on the 2nd, an order settled on the 1st or 2nd is
    // late and one settled on the 3rd is not counted.
    const SqlFragment late = SqlFragment(db.dateText(date) + QStringLiteral(" > ?"), {v.is_jzrq}) &&
                             SqlFragment(db.dateText(date) + QStringLiteral(" <= ?"), {generated});
    // Both counts come from one pass over the same rows. A row whose date is NULL falls to ELSE 0,
    // and coalesce turns the NULL that sum() gives over no rows into 0.
    return SqlFragment("SELECT coalesce(sum(CASE WHEN ") + inPeriod + SqlFragment(" THEN 1 ELSE 0 END), 0), ") +
           SqlFragment("coalesce(sum(CASE WHEN ") + late + SqlFragment(" THEN 1 ELSE 0 END), 0) FROM ") + from +
           SqlFragment(" WHERE ") + rule;
  };
  const struct {
    const char* code;
    QString label;
    QString what;
    SqlFragment query;
  } settlements[] = {
      {"late_repair_orders", QStringLiteral("期末后结算的维修单"), QStringLiteral("维修单"),
       settledCounts(SqlFragment("dxl013 o"), QStringLiteral("o.djsrq"),
                     stationIs(QStringLiteral("o.cgsh"), host.gs_yhssgsh) &&
                         settledOrderRule(QStringLiteral("o"), host.gb_cwaz))},
      {"late_sales_orders", QStringLiteral("期末后结算的备件销售单"), QStringLiteral("备件销售单"),
       settledCounts(SqlFragment("dbj033 s"), QStringLiteral("s.dfkrq"),
                     stationIs(QStringLiteral("s.cgsh"), host.gs_yhssgsh) &&
                         salesSettlementRule(QStringLiteral("s"), host.gb_cwaz, host.gs_yhssgsh))},
  };
  for (const auto& s : settlements) {
    const Result<std::vector<long long>> n = counts(db, s.query, 2);
    if (!n) return n.error();
    const long long inPeriod = n->at(0);
    const long long late = n->at(1);
    // Multiplying instead of dividing needs no rounding and no test for zero: with nothing settled
    // in the period, a single late order is enough (100 > 0). Were the limit 5, 10 late against
    // 200 would pass (1000 > 1000 is false) and 11 would be flagged. In the message each arg()
    // call fills the lowest markers still open, so the order of the calls matters.
    if (late * 100 > inPeriod * kLateSettlementsPercent)
      flags.push_back(monthFlag(s.code, s.label, QString::number(late),
                                QStringLiteral("%1 张%2在期末 %3 之后、生成 (%4) 之前结算，本月未计入、下月才计入；"
                                               "本期结算 %5 张，超过 %6%")
                                    .arg(late)
                                    .arg(s.what, v.is_jzrq, generated)
                                    .arg(inPeriod)
                                    .arg(kLateSettlementsPercent)));
  }

  // An order that neither the settled-order rule nor the internal-order rule
  // takes is open; a NULL in its status columns leaves it open too.
  const SqlFragment settled = settledOrderRule(QStringLiteral("o"), host.gb_cwaz);
  // Both numbers share one WHERE, so the open orders are always part of the total. The CASE tries
  // the settled rule first, and a condition that is NULL counts as not met.
  const SqlFragment open = SqlFragment("SELECT count(*), coalesce(sum(CASE WHEN ") + settled +
                           SqlFragment(" THEN 0 WHEN ") + internalOrderRule(QStringLiteral("o")) +
                           SqlFragment(" THEN 0 ELSE 1 END), 0) FROM dxl013 o WHERE ") +
                           (stationIs(QStringLiteral("o.cgsh"), host.gs_yhssgsh) &&
                            periodRule(db, QStringLiteral("o.djsrq"), v.is_qsrq, v.is_jzrq));
  const Result<std::vector<long long>> orders = counts(db, open, 2);
  if (!orders) return orders.error();
  const long long all = orders->at(0);
  const long long stillOpen = orders->at(1);
  // The test for orders at all also guards the division in the message, which cuts the fraction
  // off: 7 open of 30 show as 23%.
  if (all > 0 && stillOpen * 100 > all * kOpenOrdersPercent)
    flags.push_back(monthFlag("open_orders", QStringLiteral("本期未结算的维修单"), QString::number(stillOpen),
                              QStringLiteral("本期 %1 张维修单中 %2 张 (%3%) 尚未结算，超过 %4%")
                                  .arg(all)
                                  .arg(stillOpen)
                                  .arg(stillOpen * 100 / all)
                                  .arg(kOpenOrdersPercent)));

  const int workingDays = weekdaysBetween(host.gd_qsrq, host.gd_jzrq);
  // The day of generation does not count as worked, and the cap at the period's end makes a later
  // generation score the full number. In a month of 31 days that starts on a Monday there are 23
  // weekdays; generated on the 29th, 20 lie before it, and 2000 is compared with 23 times the
  // limit.
  const int before = weekdaysBetween(host.gd_qsrq, std::min(host.gd_jzrq, generatedOn.addDays(-1)));
  if (workingDays > 0 && before * 100 < workingDays * kMinimumWorkingDaysPercent)
    flags.push_back(monthFlag("early_generation", QStringLiteral("生成日期"), generated,
                              QStringLiteral("生成于 %1，本期 %2 个工作日中只有 %3 个在此之前，不足 %4%")
                                  .arg(generated)
                                  .arg(workingDays)
                                  .arg(before)
                                  .arg(kMinimumWorkingDaysPercent)));
  return {};
}

}  // namespace xl
