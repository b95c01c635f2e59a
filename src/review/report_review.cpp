#include "review/report_review.h"

#include "model/report_codes.h"
#include "review/completeness_check.h"
#include "review/history_check.h"
#include "review/report_invariants.h"

namespace xl {

bool reviewReport(ReportWindow& window, const QDate& generatedOn, ReviewResult* result, QString* error) {
  *result = {};
  const WorkingValues& v = window.values();
  if (v.ii_fs == kFillNotLoaded) return true;
  const ReportMonth month{v.is_dqn, v.is_dqy};
  std::vector<StoredMonth> history;
  if (!loadHistory(window.host(), window.sqlca(), month, &history, error)) return false;
  ReportWindow* previousSameYear = nullptr;
  if (!history.empty() && history.front().month == month.previous() && month.month != u"01")
    previousSameYear = &history.front().report->window();

  checkInvariants(window, previousSameYear, result->flags);
  checkAgainstHistory(window, history, result->flags, result->notes);
  if (v.ii_fs == kFillGenerated && !checkCompleteness(window, generatedOn, result->flags, error)) {
    *result = {};
    return false;
  }
  return true;
}

}  // namespace xl
