#pragma once

#include "insight/stored_report.h"
#include "platform/decimal.h"
#include "platform/result.h"

#include <QString>
#include <vector>

namespace xl {

// One field of a page beside the same field in the stored reports of the
// previous month and of the same month last year.
struct ComparedFigure {
  QString field;  // column or computed field of the page's form
  QString label;  // the caption of its line, with the heading of its column
  Decimal current;
  Decimal previousMonth;  // NULL: no stored record of that month (or no value)
  Decimal lastYear;
  // The three as their pages show them, in the field's display format.
  QString currentText, previousMonthText, lastYearText;

  // The change from `earlier` to the current figure in percent; NULL when
  // either is NULL or `earlier` is 0.
  Decimal changeFrom(const Decimal& earlier) const;
};

// The comparison of one page of the report window.
struct MonthComparison {
  ReportMonth month;
  std::vector<ComparedFigure> figures;  // in the order of the page's layout
  bool previousMonthStored = false;
  bool lastYearStored = false;
};

// The caption of a field's line: the label left of it on its row, and the
// heading above its column when the page's lines have several figures; the
// field's name when the layout does not show it.
QString captionOf(const PageFormDefinition& definition, const LayoutCell& field);
QString figureCaption(const PageFormDefinition& definition, const QString& field);

// The pages that compare: 5 to 8.
inline constexpr int kFirstComparedPage = 5;
inline constexpr int kLastComparedPage = 8;

// Every field that page `page` of `window` shows for the loaded period, with
// the stored reports of the previous month and the same month last year.
// Nothing is compared while no report is loaded (the result has no figures).
// A database error while reading is a failure.
Result<MonthComparison> compareMonths(ReportWindow& window, int page);

}  // namespace xl
