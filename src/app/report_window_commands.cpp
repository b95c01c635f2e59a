#include "app/report_window_commands.h"

#include "generation/generate_command.h"
#include "upload/upload_command.h"

namespace xl {

ReportWindow::Commands reportWindowCommands() {
  ReportWindow::Commands commands;
  commands.generate = generateCommand;
  commands.upload = uploadCommand;
  return commands;
}

}  // namespace xl
