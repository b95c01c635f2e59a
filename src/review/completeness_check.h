#pragma once

#include "platform/result.h"
#include "review/review_flag.h"
#include "window/report_window.h"

#include <QDate>

namespace xl {

// Whether a month generated on `generatedOn` had all its business: orders
// settled after the period's end but by the generation (the next month will
// count them), orders of the period still open, and the share of the
// period's working days before the generation; adds a flag to `flags` for
// each that falls short. A database error is a failure.
Status checkCompleteness(ReportWindow& window, const QDate& generatedOn, std::vector<ReviewFlag>& flags);

}  // namespace xl
