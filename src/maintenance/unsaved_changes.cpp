/*
 * Passes the window's close query on to settleUnsavedChanges and returns its answer unchanged.
 */
#include "maintenance/unsaved_changes.h"

#include "window/report_window.h"
#include "window/unsaved_changes_question.h"

namespace xl {

bool closeQuery(ReportWindow& window) { return settleUnsavedChanges(window); }

}  // namespace xl
