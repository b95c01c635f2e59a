#include "insight/figure_rows_csv.h"

namespace xl {

namespace {

QString cell(const QString& text) {
  if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r')) return text;
  QString quoted = text;
  quoted.replace(u'"', QStringLiteral("\"\""));
  return u'"' + quoted + u'"';
}

QString line(const QStringList& cells) {
  QStringList out;
  for (const QString& c : cells) out << cell(c);
  return out.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

QByteArray figureRowsCsv(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total) {
  const QStringList headers = figureRowHeaders(figure);
  QString csv = line(headers);
  for (const FigureRow& row : rows) csv += line(figureRowTexts(row));
  QStringList foot(headers.size());
  foot.first() = QStringLiteral("合计");
  foot.last() = total.toString();
  csv += line(foot);
  return csv.toUtf8();
}

}  // namespace xl
