/*
 * Lists the figures of a month's report that need checking, as JSON or as tab-separated text.
 * runReview has HeadlessReportRun prepare the report window, passes that window and today's date
 * to reviewReport, and prints the result. The outcome is also told by the exit code, so a script
 * need not read the output.
 */
#include "app/command_review.h"

#include "app/command_run.h"
#include "app/headless_report.h"
#include "review/report_review.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace xl {

namespace {

// Kept apart from 1 for a failed run and 2 for bad usage.
constexpr int kFlagsFound = 3;

QJsonObject flagsJson(const ReviewResult& result) {
  QJsonArray flags;
  for (const ReviewFlag& f : result.flags)
    flags.append(
        QJsonObject{{"code", f.code}, {"column", f.column}, {"label", f.label}, {"value", f.value}, {"why", f.why}});
  QJsonObject object{{"flags", flags}};
  // The "notes" key is left out when there are none, whereas "flags" is present even as an empty
  // array.
  if (!result.notes.isEmpty()) object.insert("notes", QJsonArray::fromStringList(result.notes));
  return object;
}

QString flagsText(const ReviewResult& result) {
  QString text;
  for (const ReviewFlag& f : result.flags)
    text += QStringLiteral("%1\t%2\t%3\t%4\n").arg(f.code, f.label, f.value, f.why);
  for (const QString& note : result.notes) text += note + u'\n';
  // Depends on the flags alone, so the sentence can follow printed notes.
  if (result.flags.empty()) text += QStringLiteral("没有待核对的数字。\n");
  return text;
}

}  // namespace

int runReview(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("月报窗口显示一个月份后，列出待核对的数字 (报表自身的规则、本站以往各月、"
                                           "本月是否完整)；无待核对时退出码 0，有时 3，出错 1"));
  QCommandLineParser& parser = run.parser();
  addReportRequestOptions(parser);
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出待核对的数字"));
  const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("逐行输出待核对的数字 (默认)"));
  parser.addOptions({json, text});
  if (const std::optional<int> ended = run.parse()) return *ended;
  if (parser.isSet(json) && parser.isSet(text)) return run.refuse(QStringLiteral("--json 和 --text 只能给出一个"));
  // The shared request options are added as a whole, so an option that does not fit a review has
  // to be turned away here, before the report is prepared.
  if (parser.isSet(QStringLiteral("save"))) return run.refuse(QStringLiteral("review 不保存月报，不接受 --save"));
  HeadlessReportRun headless(run);
  if (headless.ended()) return *headless.ended();
  HeadlessReport& report = headless.report();
  if (report.notices() > 0) return 1;
  const Result<ReviewResult> reviewed = reviewReport(report.window(), QDate::currentDate());
  if (!reviewed) return run.fail(reviewed.message());
  const ReviewResult& result = *reviewed;
  if (parser.isSet(json))
    run.out() << QString::fromUtf8(QJsonDocument(flagsJson(result)).toJson(QJsonDocument::Indented));
  else
    run.out() << flagsText(result);
  // Notes do not count: a result with notes but no flags still gives 0.
  return result.flags.empty() ? 0 : kFlagsFound;
}

}  // namespace xl
