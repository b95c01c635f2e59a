/*
 * Runs the checks on a window's report and gathers their flags and notes in one result. The
 * history is loaded first because both the report's own rules and the comparison with past months
 * draw on it. A failure on the way returns only the error, without the flags found so far.
 */
#include "review/report_review.h"

#include "model/report_codes.h"
#include "review/completeness_check.h"
#include "review/history_check.h"
#include "review/report_invariants.h"

namespace xl {

Result<ReviewResult> reviewReport(ReportWindow& window, const QDate& generatedOn) {
  ReviewResult result;
  const WorkingValues& v = window.values();
  if (v.ii_fs == kFillNotLoaded) return result;
  const ReportMonth month{v.is_dqn, v.is_dqy};
  const Result<std::vector<StoredMonth>> loaded = loadHistory(window.host(), window.sqlca(), month);
  if (!loaded) return loaded.error();
  const std::vector<StoredMonth>& history = *loaded;
  ReportWindow* previousSameYear = nullptr;
  // The history leaves out missing months, so its first entry may be older than the month before.
  // January has no earlier year to date to build on. The pointer borrows from `loaded`, which
  // lives until the return.
  if (!history.empty() && history.front().month == month.previous() && month.month != u"01")
    previousSameYear = &history.front().report->window();

  checkInvariants(window, previousSameYear, result.flags);
  checkAgainstHistory(window, history, result.flags, result.notes);
  if (v.ii_fs == kFillGenerated)
    if (const Status complete = checkCompleteness(window, generatedOn, result.flags); !complete)
      return complete.error();
  return result;
}

}  // namespace xl
