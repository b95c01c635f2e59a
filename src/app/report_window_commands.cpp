#include "app/report_window_commands.h"

namespace xl {

ReportWindow::Commands reportWindowCommands() {
  ReportWindow::Commands commands;
  return commands;
}

}  // namespace xl
