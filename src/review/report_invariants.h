#pragma once

#include "review/review_flag.h"
#include "window/report_window.h"

namespace xl {

// The rules a report keeps by itself: no negative counts, hours or amounts,
// no part above its total, year to date not below the month and, where
// `previousSameYear` (the stored report of the month before in the same
// year) is given, equal to its year to date plus the month; page 4's groups
// within their totals; no hours without vehicles, no income without hours,
// no profit above the labour income. A NULL figure is never flagged.
void checkInvariants(ReportWindow& window, ReportWindow* previousSameYear, std::vector<ReviewFlag>& flags);

}  // namespace xl
