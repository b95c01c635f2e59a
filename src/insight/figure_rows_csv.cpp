#include "insight/figure_rows_csv.h"

#include "platform/csv_text.h"

namespace xl {

QByteArray figureRowsCsv(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total) {
  const QStringList headers = figureRowHeaders(figure);
  CsvText csv;
  csv.addLine(headers);
  for (const FigureRow& row : rows) {
    QStringList texts = figureRowTexts(figure, row);
    texts.last() = figure.format.formatUngrouped(row.amount);
    csv.addLine(texts);
  }
  QStringList foot(headers.size());
  foot.first() = QStringLiteral("合计");
  foot.last() = figure.format.formatUngrouped(total);
  csv.addLine(foot);
  return csv.bytes();
}

}  // namespace xl
