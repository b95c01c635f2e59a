#pragma once

#include "forms/display_format.h"
#include "forms/page_form.h"
#include "platform/decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace xl {

// One field of a page form as the report shows it.
struct ExportField {
  QString name;          // column or computed field
  QString text;          // in its display format, as the page shows it
  DisplayFormat format;  // the format the page shows it in
  QString unit;          // "%" where a percent sign follows the field, else empty
  // The shown figure as a number (the text without its digit grouping); NULL
  // for an empty field and for a text or coded value.
  Decimal number;
};

// One figure of a page: the label of its line, the heading of its column,
// the month's field and, where the page has one, the year-to-date field
// beside it.
struct ExportFigure {
  QString label;
  QString column;
  QString yearColumn;  // the heading over the year-to-date field, if any
  ExportField month;
  std::optional<ExportField> yearToDate;
};

// A cell of a page form's layout as it is printed: its text as it reads now
// (labels whose text code sets, fields in their display format).
struct ExportCell {
  LayoutCell cell;
  QString text;
  bool rightAligned = false;  // a number field
};

// One page of the report, pages 2 to 8 of the window.
struct ExportPage {
  int page = 0;
  QString caption;
  std::vector<ExportCell> cells;  // the shown cells of its form, in layout order
  std::vector<ExportFigure> figures;
  bool hasYearToDate = false;
};

// The figures of a page form as it reads now, line by line: each field
// named by the label of its line and the heading of its column. `page` and
// `caption` are left for the caller.
ExportPage readPage(const PageForm& form);

// How the page names a field: the label of its line and the heading of its
// column ("10 月维修台次 机电"); the field's name where the page shows no
// label for it.
QString fieldCaption(const PageForm& form, const QString& name);

}  // namespace xl
