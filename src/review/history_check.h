#pragma once

#include "insight/stored_report.h"
#include "review/review_flag.h"

#include <memory>
#include <vector>

namespace xl {

// A stored month of the station before the one shown.
struct StoredMonth {
  ReportMonth month;
  std::unique_ptr<StoredReport> report;
};

// The stored reports of the kHistoryMonths months before `month`, the
// latest first; months without a record are left out. A database error or
// a damaged record is a failure.
Result<std::vector<StoredMonth>> loadHistory(const HostValues& host, SqlConnection& sqlca, const ReportMonth& month);

// Sets each month figure of pages 4 to 8 against the same figure of the
// stored months `history` (latest first): flagged when far from their
// median in units of their spread and far from the previous month, unless
// it is small. Figures stored in too few months are not checked; when none
// is, `notes` says so once.
void checkAgainstHistory(ReportWindow& window, const std::vector<StoredMonth>& history, std::vector<ReviewFlag>& flags,
                         QStringList& notes);

}  // namespace xl
