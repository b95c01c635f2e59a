#include "app/command.h"
#include "app/report_window_commands.h"
#include "app/session.h"
#include "host/command_line.h"
#include "host/qt_host.h"
#include "host/qt_main_window.h"
#include "window/report_window_view.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTextStream>

namespace xl {

namespace {

// The host's main frame with the report window open on page 1, on the
// session's database, until the frame is closed.
int runGui(const QStringList& arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("打开主窗口和售后服务月报窗口"));
  parser.addHelpOption();
  addHostOptions(parser);

  QStringList parsed = arguments;
  parsed.removeAt(1);  // the command's own name
  if (!parser.parse(parsed)) {
    err << "xl314: " << parser.errorText() << '\n';
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    out << parser.helpText();
    return 0;
  }
  if (!parser.positionalArguments().isEmpty()) {
    err << "xl314: " << QStringLiteral("多余的参数：%1").arg(parser.positionalArguments().join(u' ')) << '\n';
    return 2;
  }

  QString error;
  std::optional<Session> session = openSession(parser, &error);
  if (!session) {
    err << "xl314: " << error << Qt::endl;
    QMessageBox box(QMessageBox::Critical, QStringLiteral("售后服务月报"), error);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
  }

  QtMainWindow frame(session->host.gs_title);
  QtHost host(frame);
  frame.setReportWindowFactory(
      [&] { return ReportWindowView::open(frame, session->host, *session->sqlca, host, reportWindowCommands()); });
  frame.show();
  frame.openReportWindow();
  return QApplication::exec();
}

const CommandRegistration registration({"gui", "主窗口和售后服务月报窗口 (无命令时的缺省)", true, runGui});

}  // namespace

}  // namespace xl
