#pragma once

#include "platform/result.h"
#include "review/review_flag.h"
#include "window/report_window.h"

#include <QDate>

namespace xl {

// Checks the report that `window` shows: its own rules, the station's
// stored months before it and, for a month just generated, whether the
// month was complete on `generatedOn`. Nothing is checked before a report
// is loaded. A database error or a damaged stored month is a failure.
Result<ReviewResult> reviewReport(ReportWindow& window, const QDate& generatedOn);

}  // namespace xl
