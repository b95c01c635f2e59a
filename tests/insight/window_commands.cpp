#include "support/window_commands.h"

#include "generation/generate_command.h"

namespace xl::testing {

// The views behind and around the figures read what a generation has shown.
ReportWindow::Commands windowCommands() { return {.generate = generateCommand}; }

}  // namespace xl::testing
