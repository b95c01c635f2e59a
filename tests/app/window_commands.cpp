#include "support/window_commands.h"

#include "app/report_window_commands.h"

namespace xl::testing {

// The app's windows run with every command, as the program gives them.
ReportWindow::Commands windowCommands() { return reportWindowCommands(); }

}  // namespace xl::testing
