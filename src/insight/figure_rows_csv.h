#pragma once

#include "insight/figure_rows.h"

#include <QByteArray>
#include <QIODevice>

namespace xl {

// Writes the rows behind a figure as CSV (CsvText) to a device as they come:
// the captions, the rows and a last line with the total, amounts as the page
// shows the figure, without digit grouping.
class FigureRowsCsvWriter {
public:
  // Writes the byte order mark and the captions.
  FigureRowsCsvWriter(const GeneratedFigure& figure, QIODevice& out);

  void add(const FigureRow& row);
  // Writes the total line; false where a write has failed (see the device's
  // errorString()).
  bool finish(const Decimal& total);

private:
  // Hands the lines made so far to the device.
  void write();

  const GeneratedFigure& figure_;
  QIODevice& out_;
  QByteArray lines_;  // the lines not yet written
  bool failed_ = false;
};

// The whole CSV of `rows` at once.
QByteArray figureRowsCsv(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total);

}  // namespace xl
