/*
 * Prints the logged changes to one station month's figures, either as JSON or as one text line
 * each. runHistory parses the options, turns the period into a request, opens the session and
 * reads the log with that session's connection and station. The rows then go through historyJson
 * or historyText, which keep the order they were read in. Bad options are refused before a session
 * is opened.
 */
#include "app/command_history.h"
#include "app/command_run.h"
#include "app/headless_report.h"
#include "app/session.h"
#include "maintenance/change_log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace xl {

namespace {

// Both a null and an empty string become JSON null, so a reader of the output cannot tell the two
// apart.
QJsonValue nullable(const QString& value) { return value.isEmpty() ? QJsonValue() : QJsonValue(value); }

QJsonArray historyJson(const std::vector<ChangeLogEntry>& entries) {
  QJsonArray rows;
  for (const ChangeLogEntry& e : entries)
    rows.append(QJsonObject{{"changed_at", e.changedAt},
                            {"table", e.table},
                            {"column", e.column},
                            {"old", nullable(e.oldValue)},
                            {"new", nullable(e.newValue)},
                            {"database_user", nullable(e.databaseUser)},
                            {"os_user", nullable(e.osUser)},
                            {"host", nullable(e.hostName)}});
  return rows;
}

// One line a change: time, table.column, old → new, who and where.
QString historyText(const std::vector<ChangeLogEntry>& entries) {
  auto shown = [](const QString& value) { return value.isEmpty() ? QStringLiteral("(空)") : value; };
  QString text;
  // The multi-argument arg() fills all places in one pass, so a logged value that itself contains
  // "%1" is printed as it stands. Chained arg() calls would substitute into it.
  for (const ChangeLogEntry& e : entries)
    text += QStringLiteral("%1  %2.%3  %4 → %5  %6@%7%8\n")
                .arg(e.changedAt, e.table, e.column, shown(e.oldValue), shown(e.newValue), e.osUser, e.hostName,
                     e.databaseUser.isEmpty() ? QString() : QStringLiteral(" (数据库用户 %1)").arg(e.databaseUser));
  return text.isEmpty() ? QStringLiteral("没有修改记录\n") : text;
}

}  // namespace

int runHistory(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("一个月份的月报数字被保存修改的记录，新的在前"));
  QCommandLineParser& parser = run.parser();
  addPeriodOption(parser);
  const QCommandLineOption column(QStringLiteral("column"), QStringLiteral("只列出这一列的修改"), QStringLiteral("C"));
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出"));
  const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("逐行输出 (缺省)"));
  parser.addOptions({column, json, text});
  if (const std::optional<int> ended = run.parse()) return *ended;
  // Only the pair is refused; with neither option the text form is printed.
  if (parser.isSet(json) && parser.isSet(text)) return run.refuse(QStringLiteral("--json 与 --text 只能给出一个"));
  const Result<ReportRequest> request = periodRequestFrom(parser);
  if (!request) return run.refuse(request.message());
  Result<Session> session = openSession(parser);
  if (!session) return run.fail(session.message());

  // The log is asked for a two-digit month: "3" becomes "03", while "11" stays as it is.
  const QString month = request->month.size() == 1 ? u'0' + request->month : request->month;
  const auto entries =
      readChangeLog(*session->sqlca, session->host.gs_yhssgsh, request->year, month, parser.value(column));
  // A failed read ends the run, but a month without changes does not: it prints a sentence as text
  // or an empty array as JSON, with exit code 0.
  if (!entries) return run.fail(QStringLiteral("读取修改记录失败：%1").arg(session->sqlca->lastError()));
  if (parser.isSet(json))
    run.out() << QString::fromUtf8(QJsonDocument(historyJson(*entries)).toJson(QJsonDocument::Indented));
  else
    run.out() << historyText(*entries);
  return 0;
}

}  // namespace xl
