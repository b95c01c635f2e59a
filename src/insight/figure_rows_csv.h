#pragma once

#include "insight/figure_rows.h"

#include <QByteArray>

namespace xl {

// The rows behind a figure as CSV (CsvText): the captions, the rows and a
// last line with the total, amounts as the page shows the figure, without
// digit grouping.
QByteArray figureRowsCsv(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total);

}  // namespace xl
