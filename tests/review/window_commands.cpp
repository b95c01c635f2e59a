#include "support/window_commands.h"

#include "generation/generate_command.h"
#include "maintenance/page_recalculation.h"
#include "maintenance/save_pages.h"
#include "review/upload_question.h"
#include "upload/upload_command.h"

namespace xl::testing {

// A window generates its report, recalculates the pages on a correction,
// saves them, and asks about open flags before the upload.
ReportWindow::Commands windowCommands() {
  return {.generate = generateCommand,
          .upload =
              [](ReportWindow& window) {
                if (confirmUploadOfFlaggedReport(window, QDate(2003, 6, 2))) uploadCommand(window);
              },
          .save = savePages,
          .itemChanged = itemChangedCommand};
}

}  // namespace xl::testing
