#pragma once

namespace xl {

class ReportWindow;

// The close query of the report window: with unsaved changes it asks
// "月报已修改，是否保存？". Yes saves and lets the window close only when the
// save stored everything; No lets it close and drops the changes; Cancel
// keeps it open. Without changes it closes at once.
bool closeQuery(ReportWindow& window);

}  // namespace xl
