#include "maintenance/unsaved_changes.h"

#include "maintenance/save_pages.h"
#include "window/report_window.h"

namespace xl {

namespace {
constexpr int kSave = 1;
constexpr int kDiscard = 2;
}  // namespace

// The save goes the way of the host's save command, so that whatever keeps a
// report from being saved keeps it here too.
bool closeQuery(ReportWindow& window) {
  if (!window.hasUnsavedChanges()) return true;
  const int answer = window.services().messageBox(window.host().gs_tsxx, QStringLiteral("月报已修改，是否保存？"),
                                                  Host::Buttons::YesNoCancel, kSave);
  if (answer == kDiscard) return true;
  if (answer != kSave) return false;
  window.ue_update();
  return !window.hasUnsavedChanges();
}

}  // namespace xl
