#pragma once

namespace xl {

class ReportWindow;

// Asked before anything replaces the pages' contents (closing the window, a
// new press of 确定(&1)): with unsaved changes "月报已修改，是否保存？". 是
// saves the way of the host's save command and goes on only when the save
// stored everything; 否 drops the changes and goes on; 取消 stops. Without
// changes it goes on at once. True to go on.
bool settleUnsavedChanges(ReportWindow& window);

}  // namespace xl
