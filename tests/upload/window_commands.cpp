#include "support/window_commands.h"

#include "generation/generate_command.h"
#include "upload/upload_command.h"

namespace xl::testing {

// A window generates its report and uploads the stored record.
ReportWindow::Commands windowCommands() { return {.generate = generateCommand, .upload = uploadCommand}; }

}  // namespace xl::testing
