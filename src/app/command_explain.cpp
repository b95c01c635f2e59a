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
#include <algorithm>

namespace xl {

namespace {

// `value` as JSON text as QJsonDocument indents it, nested `depth` levels
// deep, without a final line break.
QString indentedJson(const QJsonValue& value, int depth) {
  QByteArray text;
  if (value.isObject()) {
    text = QJsonDocument(value.toObject()).toJson(QJsonDocument::Indented).chopped(1);
  } else if (value.isArray()) {
    text = QJsonDocument(value.toArray()).toJson(QJsonDocument::Indented).chopped(1);
  } else {
    const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    text = array.mid(1, array.size() - 2);
  }
  return QString::fromUtf8(text).replace(u'\n', u'\n' + QString(4 * depth, u' '));
}

// Appends `text` as a JSON string as QJsonDocument writes it: printable
// ASCII stands for itself but for the quote and the backslash; other texts
// are left to QJsonDocument.
void appendJsonString(QString& out, const QString& text) {
  const bool plain = std::all_of(text.begin(), text.end(),
                                 [](QChar c) { return c >= u' ' && c < u'\x7f' && c != u'"' && c != u'\\'; });
  if (!plain) {
    out += indentedJson(text, 0);
    return;
  }
  out += u'"';
  out += text;
  out += u'"';
}

// A row's object as QJsonDocument writes it two levels deep, made without a
// document per row: the keys in the order that QJsonObject keeps them, each
// with the value of the last column of that name.
class RowObjectJson {
public:
  explicit RowObjectJson(const QStringList& names) {
    QJsonObject object;
    for (const QString& name : names) object.insert(name, QJsonValue());
    for (const QString& key : object.keys())
      keys_.push_back(
          {QStringLiteral("\n            ") + indentedJson(key, 2) + QStringLiteral(": "), names.lastIndexOf(key)});
  }

  void append(QString& out, const QStringList& values) const {
    out += u'{';
    for (size_t k = 0; k < keys_.size(); ++k) {
      if (k > 0) out += u',';
      out += keys_[k].text;
      appendJsonString(out, values.at(keys_[k].column));
    }
    out += QStringLiteral("\n        }");
  }

private:
  struct Key {
    QString text;  // the line break and indent before it, the key and the colon
    qsizetype column;
  };
  std::vector<Key> keys_;
};

// Writes the rows with stable ASCII keys as they are read: the columns by
// name with their captions, each row keyed by the column names, then their
// count, amounts and the total as the page shows the figure.
bool writeRowsJson(QTextStream& out, FigureRowReader& reader, const GeneratedFigure& figure) {
  const QStringList names = figureRowNames(figure);
  const QStringList headers = figureRowHeaders(figure);
  QJsonArray columns;
  for (qsizetype i = 0; i < names.size(); ++i)
    columns.append(QJsonObject{{"name", names.at(i)}, {"label", headers.at(i)}});
  out << "{\n    \"figure\": " << indentedJson(figure.name, 1) << ",\n    \"label\": " << indentedJson(figure.label, 1)
      << ",\n    \"columns\": " << indentedJson(columns, 1) << ",\n    \"rows\": [";
  const RowObjectJson rowJson(names);
  // The rows gathered before they go to the stream, a handful of pages at a
  // time: a write per row costs more than making the row.
  constexpr qsizetype kWriteChars = 32 * 1024;
  QString rows;
  rows.reserve(2 * kWriteChars);
  qint64 count = 0;
  const bool read = reader.readAll([&](const FigureRow& row) {
    rows += count++ == 0 ? QStringLiteral("\n        ") : QStringLiteral(",\n        ");
    rowJson.append(rows, figureRowTexts(figure, row));
    if (rows.size() >= kWriteChars) {
      out << rows;
      rows.resize(0);
    }
  });
  out << rows;
  if (!read) return false;
  out << "\n    ],\n    \"count\": " << count
      << ",\n    \"total\": " << indentedJson(figure.format.format(reader.total()), 1) << "\n}\n";
  return true;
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
  std::optional<ReportRequest> request;
  if (!parser.isSet(list)) {
    const Result<ReportRequest> period = periodRequestFrom(parser);
    if (!period) return run.refuse(period.message());
    request = *period;
    if (!parser.isSet(figureOption)) return run.refuse(QStringLiteral("缺少选项 --figure NAME（见 --list）"));
  }
  Result<Session> session = openSession(parser);
  if (!session) return run.fail(session.message());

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

  // The rows are written as they are read, none kept, and the total that
  // ends the list is the figure over them.
  FigureRowReader reader(*session->sqlca, *figure);
  if (parser.isSet(json)) {
    if (!writeRowsJson(run.out(), reader, *figure)) return run.fail(reader.error());
  } else if (parser.isSet(csv)) {
    // The CSV's bytes as they are, byte order mark included, as a saved list.
    run.out().flush();
    QFile standardOutput;
    if (!standardOutput.open(stdout, QIODevice::WriteOnly))
      return run.fail(QStringLiteral("无法写出 CSV：%1").arg(standardOutput.errorString()));
    FigureRowsCsvWriter csvOut(*figure, standardOutput);
    if (!reader.readAll([&](const FigureRow& row) { csvOut.add(row); })) return run.fail(reader.error());
    if (!csvOut.finish(reader.total()) || !standardOutput.flush())
      return run.fail(QStringLiteral("无法写出 CSV：%1").arg(standardOutput.errorString()));
  } else {
    run.out() << figure->label << '\n' << figureRowHeaders(*figure).join(u'\t') << '\n';
    if (!reader.readAll([&](const FigureRow& row) { run.out() << figureRowTexts(*figure, row).join(u'\t') << '\n'; }))
      return run.fail(reader.error());
    run.out() << QStringLiteral("合计\t%1\n").arg(figure->format.format(reader.total()));
  }
  return 0;
}

}  // namespace xl
