#include "app/command_explain.h"
#include "app/command_run.h"
#include "app/headless_report.h"
#include "app/session.h"
#include "host/scripted_host.h"
#include "insight/figure_catalogue.h"
#include "insight/figure_rows.h"
#include "insight/figure_rows_csv.h"
#include "model/database_catalogue.h"
#include "model/monthly_record_lookup.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace xl {

namespace {

QJsonObject rowsJson(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total) {
  const QStringList headers = figureRowHeaders(figure);
  QJsonArray list;
  for (const FigureRow& row : rows) {
    const QStringList texts = figureRowTexts(row);
    QJsonObject object;
    for (qsizetype i = 0; i < texts.size(); ++i) object.insert(headers.at(i), texts.at(i));
    list.append(object);
  }
  return {{"figure", figure.name},
          {"label", figure.label},
          {"rows", list},
          {"count", static_cast<qint64>(rows.size())},
          {"total", total.toString()}};
}

}  // namespace

int runExplain(const QStringList& arguments) {
  CommandRun run(arguments,
                 QStringLiteral("列出本月生成的一个数字所依据的明细（维修单、工作项目、备件单据或库存）及合计"));
  QCommandLineParser& parser = run.parser();
  addPeriodOption(parser);
  const QCommandLineOption figureOption(QStringLiteral("figure"), QStringLiteral("数字名称 (见 --list)"),
                                        QStringLiteral("NAME"));
  const QCommandLineOption list(QStringLiteral("list"), QStringLiteral("列出可查看明细的数字及其标签"));
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出"));
  const QCommandLineOption csv(QStringLiteral("csv"), QStringLiteral("以 CSV 输出"));
  parser.addOptions({figureOption, list, json, csv});
  if (const std::optional<int> ended = run.parse()) return *ended;
  if (parser.isSet(json) && parser.isSet(csv)) return run.refuse(QStringLiteral("--json 与 --csv 只能给出其一"));
  QString error;
  std::optional<ReportRequest> request;
  if (!parser.isSet(list)) {
    request = periodRequestFrom(parser, &error);
    if (!request) return run.refuse(error);
    if (!parser.isSet(figureOption)) return run.refuse(QStringLiteral("缺少选项 --figure NAME（见 --list）"));
  }
  std::optional<Session> session = openSession(parser, &error);
  if (!session) return run.fail(error);

  // The window as opened gives the station's report type, repair-time
  // method and period end, which decide the figures and their rows.
  ScriptedHost silent;
  ReportWindow window(session->host, *session->sqlca, silent);
  window.open();
  const std::optional<DatabaseCatalogue> catalogue = DatabaseCatalogue::read(*session->sqlca, &error);
  if (!catalogue) return run.fail(error);
  const std::vector<GeneratedFigure> figures = generatedFigures(window.context(), RowKinds(*catalogue));
  if (parser.isSet(list)) {
    for (const GeneratedFigure& figure : figures) run.out() << figure.name << '\t' << figure.label << '\n';
    return 0;
  }

  const QString month = request->month.size() == 1 ? u'0' + request->month : request->month;
  if (request->year != session->host.gs_dqn || month != session->host.gs_dqy) {
    const int status = lookUpMonthlyRecord(*session->sqlca, session->host.gs_yhssgsh, request->year, month);
    if (status == SqlConnection::kError) return run.fail(session->sqlca->lastError());
    if (status != SqlConnection::kFound) return run.fail(QStringLiteral("没有 %1-%2 的月报").arg(request->year, month));
    return run.fail(QStringLiteral("%1-%2 是存储的月报：明细只列出本月 (%3-%4) 由业务数据生成的数字")
                        .arg(request->year, month, session->host.gs_dqn, session->host.gs_dqy));
  }
  const GeneratedFigure* figure = findFigure(figures, parser.value(figureOption));
  if (!figure)
    return run.refuse(QStringLiteral("未知的数字：--figure \"%1\"（见 --list）").arg(parser.value(figureOption)));

  FigureRowReader reader(*session->sqlca, *figure);
  std::vector<FigureRow> rows;
  while (!reader.atEnd()) {
    std::optional<std::vector<FigureRow>> page = reader.next(5000);
    if (!page) return run.fail(reader.error());
    rows.insert(rows.end(), page->begin(), page->end());
  }
  const std::optional<Decimal> total = figureTotal(*session->sqlca, *figure, &error);
  if (!total) return run.fail(error);

  if (parser.isSet(json)) {
    run.out() << QString::fromUtf8(QJsonDocument(rowsJson(*figure, rows, *total)).toJson(QJsonDocument::Indented));
  } else if (parser.isSet(csv)) {
    run.out() << QString::fromUtf8(figureRowsCsv(*figure, rows, *total));
  } else {
    run.out() << figure->label << '\n' << figureRowHeaders(*figure).join(u'\t') << '\n';
    for (const FigureRow& row : rows) run.out() << figureRowTexts(row).join(u'\t') << '\n';
    run.out() << QStringLiteral("合计\t%1\n").arg(total->toString());
  }
  return 0;
}

}  // namespace xl
