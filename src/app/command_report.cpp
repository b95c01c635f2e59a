/*
 * Prints what the report window holds for the requested period, as JSON or as text. runReport
 * checks the options first, then lets HeadlessReportRun prepare the window, and stops with its
 * exit code if it has already ended the run. Otherwise the window is dumped in the chosen form.
 */
#include "app/command_report.h"

#include "app/command_run.h"
#include "app/headless_report.h"
#include "app/report_dump.h"

#include <QCommandLineParser>
#include <QJsonDocument>

namespace xl {

int runReport(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("月报窗口对一个月份按“确定(&1)”后显示的内容，可再录入字段并保存；"
                                           "窗口的提示写到标准错误输出，有提示时退出码非 0"));
  QCommandLineParser& parser = run.parser();
  addReportRequestOptions(parser);
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出各页的字段、取值和显示文本"));
  const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("按页面的样子逐行输出各页"));
  parser.addOptions({json, text});
  if (const std::optional<int> ended = run.parse()) return *ended;
  // Equal flags mean that both or neither were given; either way the run is refused before any
  // report is loaded.
  if (parser.isSet(json) == parser.isSet(text)) return run.refuse(QStringLiteral("须给出 --json 或 --text 之一"));
  HeadlessReportRun headless(run);
  if (headless.ended()) return *headless.ended();
  HeadlessReport& report = headless.report();
  // A notice ends the run: the pages show nothing a script could take for a report.
  if (report.notices() > 0) return 1;
  if (parser.isSet(json))
    run.out() << QString::fromUtf8(QJsonDocument(reportJson(report.window())).toJson(QJsonDocument::Indented));
  else
    run.out() << reportText(report.window());
  return 0;
}

}  // namespace xl
