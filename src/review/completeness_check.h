#pragma once

#include "review/review_flag.h"
#include "window/report_window.h"

#include <QDate>

namespace xl {

// Whether a month generated on `generatedOn` had all its business: orders
// settled after the period's end but by the generation (the next month will
// count them), orders of the period still open, and the share of the
// period's working days before the generation. A database error sets
// `error` and returns false.
bool checkCompleteness(ReportWindow& window, const QDate& generatedOn, std::vector<ReviewFlag>& flags, QString* error);

}  // namespace xl
