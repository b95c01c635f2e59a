#include "support/window_commands.h"

#include "generation/generate_command.h"

namespace xl::testing {

// The generation's windows run its generate command only.
ReportWindow::Commands windowCommands() { return {.generate = generateCommand}; }

}  // namespace xl::testing
