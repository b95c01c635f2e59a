/*
 * Turns the review's flags as of today into the label, value and reason that exports carry,
 * keeping their order and passing on a failed review's error.
 */
#include "app/export_flags.h"

#include "review/report_review.h"

#include <QDate>

namespace xl {

Result<std::vector<ExportFlag>> exportFlags(ReportWindow& window) {
  const Result<ReviewResult> result = reviewReport(window, QDate::currentDate());
  if (!result) return result.error();
  std::vector<ExportFlag> flags;
  flags.reserve(result->flags.size());
  for (const ReviewFlag& flag : result->flags) flags.push_back({flag.label, flag.value, flag.why});
  return flags;
}

}  // namespace xl
