/*
 * Reads stored months into report windows that are never drawn, and single numbers out of their
 * page forms. The load for one month hands a list of one to the load for many. That one opens a
 * window, reads the rows of the whole list through it, gives each month with a record its own
 * window and fills these in order, while one ReportRead stays open.
 */
#include "insight/stored_report.h"

#include "generation/generate_command.h"
#include "generation/stored_rows.h"
#include "window/report_read.h"

namespace xl {

namespace {

// The months as a message names them: a run of consecutive months, forward
// or back, by its first and last, "2025-01 至 2026-12".
QString monthsText(const std::vector<ReportMonth>& months) {
  QStringList runs;
  for (size_t first = 0; first < months.size();) {
    size_t last = first;
    // The first pair sets the run's direction. 2025-01, 2025-02, 2025-03, 2026-05 gives "2025-01 至
    // 2025-03、2026-05"; a repeated month follows neither way and starts a new run.
    const bool back = first + 1 < months.size() && months[first + 1] == months[first].previous();
    auto follows = [&](size_t i) { return months[i + 1] == (back ? months[i].previous() : months[i].next()); };
    while (last + 1 < months.size() && follows(last)) ++last;
    runs << (last == first ? months[first].text()
                           : QStringLiteral("%1 至 %2").arg(months[first].text(), months[last].text()));
    first = last + 1;
  }
  return runs.join(QStringLiteral("、"));
}

}  // namespace

// The window is handed silent_, which is therefore declared before it: members are built in that
// order and destroyed in reverse.
StoredReport::StoredReport(const HostValues& host, SqlConnection& sqlca) : window_(host, sqlca, silent_) {}

Result<std::unique_ptr<StoredReport>> StoredReport::load(const HostValues& host, SqlConnection& sqlca,
                                                         const ReportMonth& month) {
  Result<std::vector<std::unique_ptr<StoredReport>>> loaded = load(host, sqlca, std::vector<ReportMonth>{month});
  if (!loaded) return loaded.error();
  return std::move(loaded->front());
}

Result<std::vector<std::unique_ptr<StoredReport>>> StoredReport::load(const HostValues& host, SqlConnection& sqlca,
                                                                      const std::vector<ReportMonth>& months) {
  // Slot i belongs to months[i] and stays null when that month has no record.
  std::vector<std::unique_ptr<StoredReport>> reports(months.size());
  if (months.empty()) return reports;
  Status outcome;
  {
    ReportRead read(sqlca);
    read.checkStoredNumbers(host.gs_yhssgsh);
    // One window reads the station's parameters, which choose the forms the
    // rows are read for; the others open as it did, before it shows a
    // month, and it shows the last.
    std::unique_ptr<StoredReport> opened(new StoredReport(host, sqlca));
    opened->window_.open();
    const StoredRows rows = StoredRows::read(opened->window_, months);
    std::vector<size_t> stored;
    for (size_t i = 0; i < months.size(); ++i)
      if (rows.hasRecord(i)) stored.push_back(i);
    // With records at 0, 2 and 5, months 0 and 2 get new windows and 5 takes `opened` itself. The
    // move leaves `opened` null, so it comes after the last openAs.
    for (size_t i : stored) {
      if (i == stored.back()) {
        reports[i] = std::move(opened);
        break;
      }
      reports[i].reset(new StoredReport(host, sqlca));
      reports[i]->window_.openAs(opened->window_);
    }
    // A failed read ends the loop; the message then names all the months asked for, while
    // incomplete figures name just their own month.
    for (size_t i = 0; i < months.size() && read.outcome(); ++i) {
      if (!reports[i]) continue;
      ReportWindow& window = reports[i]->window_;
      window.values().is_dqn = months[i].year;
      window.values().is_dqy = months[i].month;
      showStoredReport(window, rows, i);
      if (const Status complete = window.figuresComplete(); !complete)
        return Failure{QStringLiteral("读取 %1 的月报时数据库出错：%2").arg(months[i].text(), complete.message())};
    }
    outcome = read.outcome();
  }
  if (!outcome)
    return Failure{QStringLiteral("读取 %1 的月报时数据库出错：%2").arg(monthsText(months), outcome.message())};
  return reports;
}

Decimal shownNumber(const PageForm& form, const QString& field) {
  if (form.rowCount() < 1) return {};
  if (form.definition().computedField(field)) return form.computed(1, field);
  return form.itemDecimal(1, field);
}

}  // namespace xl
