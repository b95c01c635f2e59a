/*
 * Gathers the rows of a figure as CSV lines in one byte buffer, which goes to the device whenever
 * it reaches 64 KiB and once more at the end. The constructor only fills the buffer, so finish()
 * must come last: it adds the total line and writes what is left. add() reports no write error;
 * finish() does.
 */
#include "insight/figure_rows_csv.h"

#include "platform/csv_text.h"

#include <QBuffer>

namespace xl {

namespace {

// The lines gathered before they are written: a write per row costs more
// than making the row.
constexpr qsizetype kWriteBytes = 64 * 1024;

}  // namespace

FigureRowsCsvWriter::FigureRowsCsvWriter(const GeneratedFigure& figure, QIODevice& out) : figure_(figure), out_(out) {
  lines_ = CsvText::byteOrderMark();
  CsvText::appendLine(lines_, figureRowHeaders(figure_));
}

void FigureRowsCsvWriter::add(const FigureRow& row) {
  for (qsizetype i = 0; i < row.cells.size(); ++i) CsvText::appendField(lines_, row.cells.at(i), i == 0);
  // The flag marks the first field of a line, which is the amount when the row has no key cells.
  CsvText::appendField(lines_, figure_.format.formatUngrouped(row.amount), row.cells.isEmpty());
  CsvText::endLine(lines_);
  if (lines_.size() >= kWriteBytes) write();
}

bool FigureRowsCsvWriter::finish(const Decimal& total) {
  QStringList foot(figureRowHeaders(figure_).size());
  foot.first() = QStringLiteral("合计");
  foot.last() = figure_.format.formatUngrouped(total);
  CsvText::appendLine(lines_, foot);
  write();
  return !failed_;
}

void FigureRowsCsvWriter::write() {
  // After a failed or short write the device gets nothing more, yet the buffer is still emptied,
  // so that the remaining rows do not pile up.
  if (!failed_ && out_.write(lines_) != lines_.size()) failed_ = true;
  lines_.resize(0);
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
