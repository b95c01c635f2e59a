#pragma once

#include "window/report_window_view.h"

namespace xl {

class QtMainWindow;

// Opens a report window in the host's main frame: the window and its view,
// with the frame's save, cancel and help commands joined to the window's
// ue_update, ue_cancel and ue_help.
ReportWindowView* openReportWindowInFrame(QtMainWindow& frame, const HostValues& host, SqlConnection& sqlca,
                                          Host& services, ReportWindow::Commands commands);

}  // namespace xl
