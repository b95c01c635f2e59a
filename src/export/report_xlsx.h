#pragma once

#include "export/report_document.h"
#include "platform/result.h"

#include <QString>

namespace xl {

// The report as an Excel workbook: one worksheet per page, named by its
// caption. Each sheet starts with the report's title and header and a line
// of column headings, which stay in view (frozen) with the label column;
// then one line per figure: label, column heading, the month's figure and,
// on pages with year-to-date figures, the year-to-date figure beside it.
// Figures are numbers in the spreadsheet format of their display format: a
// figure followed by a percent sign is stored as its fraction with a "%"
// format, so that the cell shows the page's text and formulas see its true
// value; texts are texts. The figures to check follow on a last sheet
// "待核对": label, value and why. The workbook's properties hold the document's
// title, subject, author (the station) and the date of the export.
Status writeReportXlsx(const ReportDocument& document, const QString& path);

}  // namespace xl
