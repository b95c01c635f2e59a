/*
 * Fills the window's command table with functions of the generation, upload and maintenance
 * layers, so that the window reaches them through the table alone.
 */
#include "app/report_window_commands.h"

#include "generation/generate_command.h"
#include "maintenance/page_recalculation.h"
#include "maintenance/save_pages.h"
#include "maintenance/unsaved_changes.h"
#include "upload/upload_command.h"

namespace xl {

ReportWindow::Commands reportWindowCommands() {
  ReportWindow::Commands commands;
  commands.generate = generateCommand;
  commands.upload = uploadCommand;
  commands.save = savePages;
  commands.itemChanged = itemChangedCommand;
  commands.closeQuery = closeQuery;
  return commands;
}

}  // namespace xl
