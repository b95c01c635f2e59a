#include "app/command_report.h"

#include "app/command.h"
#include "app/headless_report.h"
#include "app/report_dump.h"
#include "app/session.h"
#include "host/command_line.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QTextStream>

namespace xl {

int runReport(const QStringList& arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("月报窗口对一个月份按“确定(&1)”后显示的内容；窗口的提示写到标准错误输出，有提示时退出码非 0"));
  parser.addHelpOption();
  addHostOptions(parser);
  addReportRequestOptions(parser);
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出各页的字段、取值和显示文本"));
  const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("按页面的样子逐行输出各页"));
  parser.addOptions({json, text});

  QStringList parsed = arguments;
  parsed.removeAt(1);  // the command's own name
  auto refuse = [&](const QString& message) {
    err << "xl314 report: " << message << '\n';
    return 2;
  };
  if (!parser.parse(parsed)) return refuse(parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) {
    out << parser.helpText();
    return 0;
  }
  if (parser.isSet(json) == parser.isSet(text)) return refuse(QStringLiteral("须给出 --json 或 --text 之一"));
  QString error;
  const std::optional<ReportRequest> request = reportRequestFrom(parser, &error);
  if (!request) return refuse(error);
  std::optional<Session> session = openSession(parser, &error);
  if (!session) {
    err << "xl314 report: " << error << '\n';
    return 1;
  }

  HeadlessReport report(session->host, *session->sqlca, *request, err);
  if (parser.isSet(json))
    out << QString::fromUtf8(QJsonDocument(reportJson(report.window())).toJson(QJsonDocument::Indented));
  else
    out << reportText(report.window());
  return report.notices() > 0 ? 1 : 0;
}

namespace {

const CommandRegistration registration({"report", "月报窗口对一个月份显示的内容 (--json 或 --text)", false, runReport});

}  // namespace

}  // namespace xl
