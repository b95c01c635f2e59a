#include "window/unsaved_changes_question.h"

#include "window/report_window.h"

namespace xl {

namespace {
constexpr int kSave = 1;
constexpr int kDiscard = 2;
}  // namespace

bool settleUnsavedChanges(ReportWindow& window) {
  if (!window.hasUnsavedChanges()) return true;
  const int answer = window.services().messageBox(window.host().gs_tsxx, QStringLiteral("月报已修改，是否保存？"),
                                                  Host::Buttons::YesNoCancel, kSave);
  if (answer == kDiscard) {
    // What follows replaces the pages or closes the window: nothing asks again.
    for (int form = 1; form < ReportWindow::kPages; ++form) window.form(form).resetUpdate();
    return true;
  }
  if (answer != kSave) return false;
  window.ue_update();
  return !window.hasUnsavedChanges();
}

}  // namespace xl
