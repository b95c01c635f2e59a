#pragma once

#include "export/report_document.h"
#include "window/report_window.h"

#include <QString>
#include <optional>
#include <vector>

namespace xl {

// The figures to check that the exports of the report `window` shows carry:
// the review's flags as of today, in its order and texts. Nullopt with
// `error` set when the review cannot read what it needs; none before a
// report is loaded.
std::optional<std::vector<ExportFlag>> exportFlags(ReportWindow& window, QString* error);

}  // namespace xl
