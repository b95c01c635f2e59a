#pragma once

#include "window/report_window.h"

namespace xl::testing {

// The commands the report windows of a test program run with: those of the
// layer it tests and of the layers below it, never of a layer above. Each
// test program defines it once, in its folder's window_commands.cpp.
ReportWindow::Commands windowCommands();

}  // namespace xl::testing
