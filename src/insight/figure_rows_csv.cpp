#include "insight/figure_rows_csv.h"

#include "platform/csv_text.h"

#include <QBuffer>

namespace xl {

FigureRowsCsvWriter::FigureRowsCsvWriter(const GeneratedFigure& figure, QIODevice& out) : figure_(figure), out_(out) {
  write(CsvText::byteOrderMark() + CsvText::lineBytes(figureRowHeaders(figure_)));
}

void FigureRowsCsvWriter::add(const FigureRow& row) {
  QStringList texts = figureRowTexts(figure_, row);
  texts.last() = figure_.format.formatUngrouped(row.amount);
  write(CsvText::lineBytes(texts));
}

bool FigureRowsCsvWriter::finish(const Decimal& total) {
  QStringList foot(figureRowHeaders(figure_).size());
  foot.first() = QStringLiteral("合计");
  foot.last() = figure_.format.formatUngrouped(total);
  write(CsvText::lineBytes(foot));
  return !failed_;
}

void FigureRowsCsvWriter::write(const QByteArray& bytes) {
  if (!failed_ && out_.write(bytes) != bytes.size()) failed_ = true;
}

QByteArray figureRowsCsv(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  // A buffer in memory opens and takes every byte.
  [[maybe_unused]] const bool opened = buffer.open(QIODevice::WriteOnly);
  Q_ASSERT(opened);
  FigureRowsCsvWriter csv(figure, buffer);
  for (const FigureRow& row : rows) csv.add(row);
  [[maybe_unused]] const bool written = csv.finish(total);
  Q_ASSERT(written);
  return bytes;
}

}  // namespace xl
