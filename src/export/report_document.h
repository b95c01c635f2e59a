#pragma once

#include "platform/decimal.h"
#include "platform/page_form.h"
#include "window/report_window.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace xl {

// One field of a page form as the report shows it.
struct ExportField {
  QString name;    // column or computed field
  QString text;    // in its display format, as the page shows it
  QString format;  // its display format; "[general]" when the form gives none
  QString unit;    // "%" where a percent sign follows the field, else empty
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

// What the report window shows, gathered once for every kind of export: the
// header (station, period, report type, date of printing) and the pages.
struct ReportDocument {
  QString station;
  QString year;        // four digits
  QString month;       // two digits
  QString reportType;  // as page 2 shows it ("Kestra", "Velmo")
  QDate printed;
  std::vector<ExportPage> pages;

  QString title() const;   // "售后服务月报"
  QString period() const;  // "2026年12月"
  QString name() const;    // "售后服务月报 01 2026年12月", the document's title
};

// Whether the window shows a report: a stored one or a fresh generation.
bool reportLoaded(const ReportWindow& window);

// The report as the window shows it now. The page forms are read, never
// queried again. Fields that the form keeps without a label of their own
// (the working figures beside page 7's statement) are not part of the
// report. Precondition: reportLoaded(window).
ReportDocument reportDocument(ReportWindow& window, const QDate& printed);

}  // namespace xl
