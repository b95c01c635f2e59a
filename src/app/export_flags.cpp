#include "app/export_flags.h"

#include "review/report_review.h"

#include <QDate>

namespace xl {

std::optional<std::vector<ExportFlag>> exportFlags(ReportWindow& window, QString* error) {
  ReviewResult result;
  if (!reviewReport(window, QDate::currentDate(), &result, error)) return std::nullopt;
  std::vector<ExportFlag> flags;
  flags.reserve(result.flags.size());
  for (const ReviewFlag& flag : result.flags) flags.push_back({flag.label, flag.value, flag.why});
  return flags;
}

}  // namespace xl
