#include "app/command_gui.h"
#include "app/command_run.h"
#include "app/gui_report_export.h"
#include "app/report_window_commands.h"
#include "app/report_window_frame.h"
#include "app/session.h"
#include "host/qt_host.h"
#include "host/qt_main_window.h"
#include "insight/report_window_insight.h"
#include "upload/upload_writer.h"
#include "window/report_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScopeGuard>
#include <QStatusBar>

namespace xl {

namespace {

// The status bar names the database whose figures the window shows, and on
// the first run that a demo station was created for it.
void showDatabase(QtMainWindow& frame, const Session& session) {
  const bool demo = session.host.database == defaultDemoDatabase();
  frame.statusBar()->addPermanentWidget(new QLabel(
      (demo ? QStringLiteral("演示数据库：%1") : QStringLiteral("数据库：%1")).arg(session.sqlca->target())));
  if (session.demoCreated)
    frame.statusBar()->showMessage(
        QStringLiteral("未指定数据库 (--db 或设置 database=)：已创建演示服务站 %1 的演示数据")
            .arg(session.host.gs_yhssgsh));
  else if (demo)
    frame.statusBar()->showMessage(QStringLiteral("未指定数据库 (--db 或设置 database=)：显示的是演示服务站的数据"));
}

}  // namespace

int runGui(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("打开主窗口和售后服务月报窗口"));
  if (const std::optional<int> ended = run.parse()) return *ended;

  QString error;
  std::optional<Session> session = openSession(run.parser(), &error, WithoutDatabase::UseDemo);
  if (!session) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("售后服务月报"), error);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return run.fail(error);
  }

  QtMainWindow frame(session->host.gs_title);
  QtHost host(frame, uploadWriter(session->host.gs_tsxx));
  frame.setReportWindowFactory([&] {
    ReportWindowView* view =
        openReportWindowInFrame(frame, session->host, *session->sqlca, host, reportWindowCommands());
    connectReportExport(frame, *view);
    attachInsight(frame, *view);
    return view;
  });
  showDatabase(frame, *session);
  session->sqlca->setReconnectHook([&frame](bool reconnected) {
    frame.statusBar()->showMessage(reconnected ? QStringLiteral("与数据库的连接已断开，已重新连接")
                                               : QStringLiteral("与数据库的连接已断开，重新连接未成功"));
  });
  const auto unhook = qScopeGuard([&] { session->sqlca->setReconnectHook({}); });
  frame.show();
  frame.openReportWindow();
  return QApplication::exec();
}

}  // namespace xl
