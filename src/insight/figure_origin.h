#pragma once

#include "insight/figure_catalogue.h"
#include "platform/result.h"
#include "window/report_window.h"

#include <QString>
#include <optional>

namespace xl {

// Where a field of a page comes from, in the page's words (fields named by
// their labels), and for a formula the same by the columns' names, for a
// tool tip; empty where there is no formula.
struct FigureOrigin {
  QString text;
  QString names;
};

// Where a field of a page comes from, for a field that has no list of rows
// behind it: a figure kept by hand ("录入数据"), a formula with its operands
// as the page shows them, a year-to-date figure with the month's figure it
// adds, a ratio of the report, or the stored record.
FigureOrigin figureOrigin(ReportWindow& window, int form, const QString& field);

// The window's generated figures (generatedFigures()), each with the format
// its field shows in on the window's page.
std::vector<GeneratedFigure> figuresOfWindow(ReportWindow& window, const RowKinds& kinds);

// The generated figure behind a field of dw_<form>, when the window shows a
// fresh generation and the field is one the generation computes from the
// operational tables; its rows with the columns the database has. nullopt
// otherwise; a failure when the database's catalogue could not be read.
Result<std::optional<GeneratedFigure>> generatedFigureAt(ReportWindow& window, int form, const QString& field);

}  // namespace xl
