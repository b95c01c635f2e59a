#pragma once

namespace xl {

class QtMainWindow;
class ReportWindowView;

// Joins the views that look behind and around the figures to an open report
// window: the toolbar toggle 对比 with the comparison panel at the frame's
// right, 趋势, the year trend, the drill-down on the fields of pages 4 to 8
// (double-click, Enter, context menu "查看明细") and the history of the stored
// figures of pages 2 to 8 (context menu "修改记录"); the context menu also
// holds the actions that other views add to a field. They live as long as the
// window's view and only read.
void attachInsight(QtMainWindow& frame, ReportWindowView& view);

}  // namespace xl
