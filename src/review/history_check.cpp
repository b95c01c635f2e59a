/*
 * Loads the station's stored earlier months and looks for figures that stand out from them. For
 * each column it checks, it gathers the stored values, takes their median and the median of their
 * distances from it, and flags the shown figure only if it is far from the median, not small, and
 * much changed from the month before. The history must run from the latest month to the earliest,
 * since the message takes its range from the two ends.
 */
#include "review/history_check.h"

#include "review/review_thresholds.h"
#include "review/shown_figures.h"

#include <algorithm>

namespace xl {

namespace {

using namespace review;

// Sorts its own copy. `values` must not be empty, or the even branch would index before the start.
// An odd count gives the middle value, an even one the mean of the middle two: 1, 3, 4, 10 give
// 3.5.
Decimal medianOf(std::vector<Decimal> values) {
  std::sort(values.begin(), values.end(), [](const Decimal& a, const Decimal& b) { return a < b; });
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / Decimal(2);
}

// Whether `value` changed by more than the limit from `earlier`.
bool changedMuch(const Decimal& value, const Decimal& earlier) {
  // No percentage can be taken of zero, so any other value counts as a large change from it. Were
  // the limit 30, 100 to 130 would pass and 100 to 131 would not.
  if (earlier.isZero()) return !value.isZero();
  return (value - earlier).abs() * Decimal(100) > earlier.abs() * Decimal(kChangeLimitPercent);
}

// Both must be small: a figure that drops from a large median to almost nothing is still reported.
bool isSmall(const Decimal& value, const Decimal& median) {
  return value.abs() < Decimal(kSmallFigure) && median.abs() < Decimal(kSmallFigure);
}

}  // namespace

Result<std::vector<StoredMonth>> loadHistory(const HostValues& host, SqlConnection& sqlca, const ReportMonth& month) {
  std::vector<ReportMonth> months{month.previous()};
  while (static_cast<int>(months.size()) < kHistoryMonths) months.push_back(months.back().previous());
  Result<std::vector<std::unique_ptr<StoredReport>>> reports = StoredReport::load(host, sqlca, months);
  if (!reports) return reports.error();
  std::vector<StoredMonth> history;
  // The reports run parallel to `months`, with a null pointer for a month without a record.
  // Dropping those leaves gaps, so the first entry need not be the month just before.
  for (size_t i = 0; i < months.size(); ++i)
    if ((*reports)[i]) history.push_back({months[i], std::move((*reports)[i])});
  return history;
}

void checkAgainstHistory(ReportWindow& window, const std::vector<StoredMonth>& history, std::vector<ReviewFlag>& flags,
                         QStringList& notes) {
  bool anyChecked = false;
  const ReportMonth previousMonth = ReportMonth{window.values().is_dqn, window.values().is_dqy}.previous();
  for (int form = kFirstCheckedForm; form <= kLastCheckedForm; ++form) {
    if (!window.form(form).hasDefinition()) continue;
    for (const FormColumn& column : window.form(form).definition().columns) {
      // Year-to-date columns, those with a month column, grow through the year, so a median over
      // months would say nothing about them.
      if (column.type == SqlType::Text || column.type == SqlType::DateTime || !column.constant.isEmpty() ||
          !monthColumnOf(column.name).isEmpty())
        continue;
      std::vector<Decimal> values;
      Decimal previous;
      for (const StoredMonth& stored : history) {
        const Decimal value = shownNumber(stored.report->window().form(form), column.name);
        if (value.isNull()) continue;
        values.push_back(value);
        // Stays NULL when the month before is not stored or has no value here.
        if (stored.month == previousMonth) previous = value;
      }
      if (static_cast<int>(values.size()) < kMinimumHistoryMonths) continue;
      // Set before the shown figure is looked up: the closing note is about too little history,
      // not about a figure missing this month.
      anyChecked = true;
      const std::optional<ShownFigure> figure = shownFigure(window, column.name);
      if (!figure || figure->value.isNull()) continue;
      const Decimal median = medianOf(values);
      // Stored values 10, 12, 12, 13, 20 have the median 12 and the distances 2, 0, 0, 1, 8, whose
      // median is 1; the outlier 20 hardly widens the spread, as it would a standard deviation.
      std::vector<Decimal> deviations;
      for (const Decimal& v : values) deviations.push_back((v - median).abs());
      const Decimal spread = medianOf(deviations) * Decimal::fromDouble(kMadScale);
      const Decimal distance = (figure->value - median).abs();
      // With a spread of zero, any distance above zero goes on to the next two tests.
      if (!(distance > spread * Decimal::fromDouble(kRobustZLimit))) continue;
      if (isSmall(figure->value, median)) continue;
      const Decimal reference = previous.isNull() ? median : previous;
      if (!changedMuch(figure->value, reference)) continue;

      const QString range = QStringLiteral("%1 至 %2").arg(history.back().month.text(), history.front().month.text());
      QString why = QStringLiteral("过去 %1 个月（%2）中位数 %3，本月 %4")
                        .arg(values.size())
                        .arg(range, figureText(median, figure->scale), figure->text);
      // A zero spread takes the other text, which keeps it out of the division.
      why += spread.isZero() ? QStringLiteral("，各月都相同")
                             : QStringLiteral("，偏离 %1 倍离散度").arg((distance / spread).toFixed(1));
      if (!previous.isNull()) why += QStringLiteral("；上月 %1").arg(figureText(previous, figure->scale));
      flags.push_back({QStringLiteral("robust_z"), figure->column, figure->label, figure->text, why, form + 1});
    }
  }
  if (!anyChecked)
    notes << QStringLiteral("本站过去 %1 个月中存储的月报不足 %2 个月，未与本站以往各月比较。")
                 .arg(kHistoryMonths)
                 .arg(kMinimumHistoryMonths);
}

}  // namespace xl
