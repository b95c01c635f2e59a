#pragma once

#include "window/report_window.h"

namespace xl {

// The commands of the report window, joined from the layers that build them:
// the generate command, the upload, the save and the in-form recalculation.
ReportWindow::Commands reportWindowCommands();

}  // namespace xl
