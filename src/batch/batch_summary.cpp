/*
 * Renders the results of a batch run twice from the same data: as an aligned text table and as
 * JSON objects. The table is built in passes: the figure columns are found, all cells are
 * collected as text, the widths are measured, and only then are lines written. Captions and state
 * names come from the shared label functions, while the JSON keeps the raw keys and the
 * unshortened reason.
 */
#include "batch/batch_summary.h"

#include "batch/group_overview.h"

#include <QJsonObject>

namespace xl {

namespace {

// The width of a text in a fixed-width terminal: CJK characters take two cells.
qsizetype cells(const QString& text) {
  // "状态 OK" measures 2 + 2 + 1 + 1 + 1 = 7 cells.
  qsizetype width = 0;
  for (const QChar c : text) width += c.unicode() >= 0x1100 ? 2 : 1;
  return width;
}

}  // namespace

QString summaryText(const std::vector<StationResult>& results) {
  // Every station's road gives the same headline figures; one that failed early gives none.
  QStringList figureKeys;
  // The first result that has figures fixes the columns and their order; if none has any, the
  // table has no figure columns.
  for (const StationResult& result : results)
    if (figureKeys.isEmpty())
      for (const HeadlineFigure& figure : result.outcome.figures) figureKeys << figure.first;
  QStringList header{QStringLiteral("服务站"), QStringLiteral("月报类型"), QStringLiteral("状态")};
  for (const QString& key : figureKeys) header << headlineFigureLabel(key);
  // The header is row 0, so it counts in the widths, and rows.front() exists even without results.
  std::vector<QStringList> rows{header << QStringLiteral("原因")};
  for (const StationResult& result : results) {
    QStringList row{result.station.code, result.station.reportType, stateLabel(stateName(result.outcome.state))};
    for (const QString& key : figureKeys) {
      const auto& figures = result.outcome.figures;
      // Looked up by key, so a missing figure leaves a blank cell and the later columns stay in
      // place.
      const auto found = std::find_if(figures.begin(), figures.end(), [&](const auto& f) { return f.first == key; });
      row << (found == figures.end() ? QString() : found->second);
    }
    // A database's reason runs over several lines; the table keeps one line a station.
    rows.push_back(row << result.outcome.reason.simplified());
  }
  std::vector<qsizetype> widths(rows.front().size(), 0);
  for (const QStringList& row : rows)
    for (qsizetype c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], cells(row[c]));
  QString text;
  for (const QStringList& row : rows) {
    QString line;
    for (qsizetype c = 0; c < row.size(); ++c) {
      if (c > 0) line += QStringLiteral("  ");
      line += row[c];
      // Pads by cells, not characters: "状态" in a column of 6 gets two spaces. The last column
      // needs none.
      if (c + 1 < row.size()) line += QString(widths[c] - cells(row[c]), u' ');
    }
    text += line.trimmed() + u'\n';
  }
  return text;
}

QJsonArray summaryJson(const std::vector<StationResult>& results) {
  QJsonArray array;
  for (const StationResult& result : results) {
    QJsonObject object{{QStringLiteral("station"), result.station.code},
                       {QStringLiteral("report_type"), result.station.reportType},
                       {QStringLiteral("state"), stateName(result.outcome.state)},
                       {QStringLiteral("reason"), result.outcome.reason}};
    for (const HeadlineFigure& figure : result.outcome.figures) object.insert(figure.first, figure.second);
    array.append(object);
  }
  return array;
}

}  // namespace xl
