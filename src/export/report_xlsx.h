#pragma once

#include "export/report_document.h"

#include <QString>

namespace xl {

// The report as an Excel workbook: one worksheet per page, named by its
// caption. Each sheet starts with the report's title and header and a line
// of column headings, which stay in view (frozen) with the label column;
// then one line per figure: label, column heading, the month's figure and,
// on pages with year-to-date figures, the year-to-date figure beside it.
// Figures are numbers in the number format of their display format (with
// their percent sign as a literal), texts are texts.
bool writeReportXlsx(const ReportDocument& document, const QString& path, QString* error);

// The spreadsheet number format of a display format: the same pattern with
// at least one mandatory integer digit (the page shows 0 as "0", never as
// ""), "General" for "[general]", and the unit as a quoted literal.
QString spreadsheetNumberFormat(const QString& displayFormat, const QString& unit);

}  // namespace xl
