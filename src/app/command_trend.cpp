/*
 * Gives one figure's month-by-month course over a year and the year before it, as JSON or as a
 * chart picture. runTrend settles the output form and the figure before it opens a session, then
 * takes the year from the session's host. The points from yearTrend go either to trendJson or to a
 * chart that is saved as PNG.
 */
#include "app/command_trend.h"
#include "app/command_run.h"
#include "app/session.h"
#include "insight/year_trend.h"
#include "insight/year_trend_chart.h"
#include "platform/visible_text.h"

#include <QChart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <memory>

namespace xl {

namespace {

QJsonObject trendJson(const YearTrend& trend) {
  QJsonArray points;
  // Values are written as strings, since a JSON number in Qt may pass through a double and lose
  // the digits as given. A null value becomes JSON null, and "stored" tells separately whether the
  // month has a report.
  for (const TrendPoint& point : trend.points)
    points.append(QJsonObject{{"month", point.month.text()},
                              {"value", point.value.isNull() ? QJsonValue() : QJsonValue(point.value.toString())},
                              {"stored", point.stored}});
  return {{"figure", trend.figure->name}, {"label", trend.figure->label}, {"year", trend.year}, {"points", points}};
}

}  // namespace

int runTrend(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("一个指标在某年和上一年逐月的走势，取自存储的月报"));
  QCommandLineParser& parser = run.parser();
  const QCommandLineOption figureOption(QStringLiteral("figure"), QStringLiteral("指标名称"), QStringLiteral("NAME"));
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出每月的数字"));
  const QCommandLineOption png(QStringLiteral("png"), QStringLiteral("把走势图存为 PNG 图片"), QStringLiteral("FILE"));
  parser.addOptions({figureOption, json, png});
  if (const std::optional<int> ended = run.parse()) return *ended;

  // Equal flags mean both or neither, and exactly one output is required.
  if (parser.isSet(json) == parser.isSet(png)) return run.refuse(QStringLiteral("须给出 --json 或 --png FILE 之一"));
  const TrendFigure* figure = trendFigure(parser.value(figureOption));
  // An unknown or omitted name is answered with the list of valid ones, and no database is needed
  // for that.
  if (!figure) {
    QStringList names;
    for (const TrendFigure& known : trendFigures()) names << known.name;
    return run.refuse(QStringLiteral("未知的指标：--figure \"%1\"（可选：%2）")
                          .arg(parser.value(figureOption), names.join(QStringLiteral(", "))));
  }
  Result<Session> session = openSession(parser);
  if (!session) return run.fail(session.message());
  // The year of the trend is the host's current year, which --year sets.
  const QString year = session->host.gs_dqn;
  // The pattern is anchored to the whole string, so "2024" passes while "24" and "2024a" are
  // refused. This also keeps the toInt() in the message further down from failing.
  static const QRegularExpression fourDigits(QRegularExpression::anchoredPattern(u"[0-9]{4}"));
  if (!fourDigits.match(year).hasMatch())
    return run.refuse(QStringLiteral("年份无效：\"%1\"（应为 YYYY）").arg(visibleText(year)));

  const Result<YearTrend> trended = yearTrend(session->host, *session->sqlca, year, *figure, nullptr);
  if (!trended) return run.fail(trended.message());
  const YearTrend& trend = *trended;
  // A single stored month in either year is enough to go on. Without one the run fails instead of
  // giving an empty chart; for 2024 the message names 2023 and 2024.
  if (std::none_of(trend.points.begin(), trend.points.end(), [](const TrendPoint& p) { return p.stored; }))
    return run.fail(QStringLiteral("%1 年和 %2 年没有存储的月报").arg(year.toInt() - 1).arg(year));
  if (parser.isSet(json)) {
    run.out() << QString::fromUtf8(QJsonDocument(trendJson(trend)).toJson(QJsonDocument::Indented));
    return 0;
  }
  // The caller owns the chart. As a local declared after the run, it is destroyed before the
  // application that the run holds.
  std::unique_ptr<QChart> chart(yearTrendChart(trend));
  if (const Status saved = saveChartPng(chart.get(), kTrendPngSize, parser.value(png)); !saved)
    return run.fail(saved.message());
  return 0;
}

}  // namespace xl
