#pragma once

namespace xl {

class QtMainWindow;
class ReportWindowView;

// Joins the frame's print and export commands to the report window of
// `view` while it is open: 打印… shows the print preview, from which the
// system print dialog prints; 导出 PDF…, 导出 Excel… and 导出 CSV… ask for a
// file. Both carry the figures the review finds to check. The commands are
// enabled while the window shows a report.
void connectReportExport(QtMainWindow& frame, ReportWindowView& view);

}  // namespace xl
