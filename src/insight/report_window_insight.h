#pragma once

namespace xl {

class QtMainWindow;
class ReportWindowView;

// Joins the views that look behind and around the figures to an open report
// window: the toolbar toggle 对比 with the comparison panel at the frame's
// right, and 趋势, the year trend. They live as long as the window's view and only read.
void attachInsight(QtMainWindow& frame, ReportWindowView& view);

}  // namespace xl
