#pragma once

#include "platform/decimal.h"
#include "window/report_window.h"

#include <QString>
#include <optional>

namespace xl {

// The page forms dw_3 ... dw_7 of pages 4 to 8, whose figures are checked.
inline constexpr int kFirstCheckedForm = 3;
inline constexpr int kLastCheckedForm = 7;

// A field of pages 4 to 8 as the window shows it.
struct ShownFigure {
  int form = 0;
  QString column;
  QString label;  // the page's caption, "（年累计）" added for a year to date
  Decimal value;  // NULL: empty field
  QString text;   // as the page shows it
  int scale = 0;  // fraction digits of its column
};

// The field `column` (a column or computed field) of the forms of pages 4
// to 8; nullopt when none of them has it.
std::optional<ShownFigure> shownFigure(ReportWindow& window, const QString& column);
// The month figure of which `column` is the year to date; empty when it is
// none.
QString monthColumnOf(const QString& column);
// `value` at `scale` digits, thousands set apart by a space: "14 387.0".
QString figureText(const Decimal& value, int scale);

}  // namespace xl
