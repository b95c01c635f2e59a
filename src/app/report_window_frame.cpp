/*
 * Opens a report window and wires the main frame's commands to it through a callback handed to the
 * view.
 */
#include "app/report_window_frame.h"

#include "host/qt_main_window.h"

namespace xl {

ReportWindowView* openReportWindowInFrame(QtMainWindow& frame, const HostValues& host, SqlConnection& sqlca,
                                          Host& services, ReportWindow::Commands commands) {
  return ReportWindowView::open(host, sqlca, services, std::move(commands), [&frame](ReportWindow& window) {
    // With the window as receiver, Qt drops these connections once it is destroyed.
    QObject::connect(&frame, &QtMainWindow::ue_update, &window, &ReportWindow::ue_update);
    QObject::connect(&frame, &QtMainWindow::ue_cancel, &window, &ReportWindow::ue_cancel);
    QObject::connect(&frame, &QtMainWindow::ue_help, &window, &ReportWindow::ue_help);
  });
}

}  // namespace xl
