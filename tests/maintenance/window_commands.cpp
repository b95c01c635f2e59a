#include "support/window_commands.h"

#include "generation/generate_command.h"
#include "maintenance/page_recalculation.h"
#include "maintenance/save_pages.h"
#include "maintenance/unsaved_changes.h"

namespace xl::testing {

// A window generates its report, recalculates the pages on a correction,
// saves them and asks before it closes with unsaved changes.
ReportWindow::Commands windowCommands() {
  return {.generate = generateCommand, .save = savePages, .itemChanged = itemChangedCommand, .closeQuery = closeQuery};
}

}  // namespace xl::testing
