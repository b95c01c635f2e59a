#pragma once

#include "export/report_document.h"
#include "platform/result.h"
#include "window/report_window.h"

#include <vector>

namespace xl {

// The figures to check that the exports of the report `window` shows carry:
// the review's flags as of today, in its order and texts; none before a
// report is loaded. A failure when the review cannot read what it needs.
Result<std::vector<ExportFlag>> exportFlags(ReportWindow& window);

}  // namespace xl
