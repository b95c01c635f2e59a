#pragma once

namespace xl {

class ReportWindow;

// The forms that the save writes: dw_1 ... dw_7 on pages 2 to 8.
inline constexpr int kSavedForms = 7;

// The save command ue_update: in one transaction of the host connection it
// saves the page forms dw_1 ... dw_7 in page order, copies the profile
// figures of pages 2 and 3 into the monthly record of the host's current
// period and commits. The first failure shows its page's message (with the
// database's own text where there is one), everything is rolled back and the
// forms keep their changes, so that the same save can be retried. After the
// commit every form's changes are reset and the main frame's status bar says
// "月报已保存" with the time; no message box is shown.
void savePages(ReportWindow& window);

}  // namespace xl
