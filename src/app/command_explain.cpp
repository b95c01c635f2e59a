#include "app/command_explain.h"
#include "app/command_run.h"
#include "app/headless_report.h"
#include "app/session.h"
#include "host/scripted_host.h"
#include "insight/figure_catalogue.h"
#include "insight/figure_origin.h"
#include "insight/figure_rows.h"
#include "insight/figure_rows_csv.h"
#include "model/database_catalogue.h"
#include "model/monthly_record_lookup.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace xl {

namespace {

// The rows with stable ASCII keys: the columns by name with their captions,
// each row keyed by the column names, amounts and the total as the page
// shows the figure.
QJsonObject rowsJson(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total) {
  const QStringList names = figureRowNames(figure);
  const QStringList headers = figureRowHeaders(figure);
  QJsonArray columns;
  for (qsizetype i = 0; i < names.size(); ++i)
    columns.append(QJsonObject{{"name", names.at(i)}, {"label", headers.at(i)}});
  QJsonArray list;
  for (const FigureRow& row : rows) {
    const QStringList texts = figureRowTexts(figure, row);
    QJsonObject object;
    for (qsizetype i = 0; i < texts.size(); ++i) object.insert(names.at(i), texts.at(i));
    list.append(object);
  }
  return {{"figure", figure.name},
          {"label", figure.label},
          {"columns", columns},
          {"rows", list},
          {"count", static_cast<qint64>(rows.size())},
          {"total", figure.format.format(total)}};
}

QJsonArray figureListJson(const std::vector<GeneratedFigure>& figures) {
  QJsonArray list;
  for (const GeneratedFigure& figure : figures)
    list.append(QJsonObject{{"name", figure.name}, {"label", figure.label}, {"page", figure.form + 1}});
  return list;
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
  if (parser.isSet(list) && parser.isSet(csv)) return run.refuse(QStringLiteral("--list 只能以文本或 --json 输出"));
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
  const Result<DatabaseCatalogue> catalogue = DatabaseCatalogue::read(*session->sqlca);
  if (!catalogue) return run.fail(catalogue.message());
  const std::vector<GeneratedFigure> figures = figuresOfWindow(window, RowKinds(*catalogue));
  if (parser.isSet(list)) {
    if (parser.isSet(json)) {
      run.out() << QString::fromUtf8(QJsonDocument(figureListJson(figures)).toJson(QJsonDocument::Indented));
      return 0;
    }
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
    // The CSV's bytes as they are, byte order mark included, as a saved list.
    run.out().flush();
    QFile standardOutput;
    if (!standardOutput.open(stdout, QIODevice::WriteOnly) ||
        standardOutput.write(figureRowsCsv(*figure, rows, *total)) < 0 || !standardOutput.flush())
      return run.fail(QStringLiteral("无法写出 CSV：%1").arg(standardOutput.errorString()));
  } else {
    run.out() << figure->label << '\n' << figureRowHeaders(*figure).join(u'\t') << '\n';
    for (const FigureRow& row : rows) run.out() << figureRowTexts(*figure, row).join(u'\t') << '\n';
    run.out() << QStringLiteral("合计\t%1\n").arg(figure->format.format(*total));
  }
  return 0;
}

}  // namespace xl
