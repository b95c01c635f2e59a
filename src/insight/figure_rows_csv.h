#pragma once

#include "insight/figure_rows.h"

#include <QByteArray>

namespace xl {

// The rows behind a figure as CSV (UTF-8, comma-separated, quoted where a
// cell holds a comma, a quote or a line break): the captions, the rows and
// a last line with the total.
QByteArray figureRowsCsv(const GeneratedFigure& figure, const std::vector<FigureRow>& rows, const Decimal& total);

}  // namespace xl
