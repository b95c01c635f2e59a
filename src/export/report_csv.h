#pragma once

#include "export/report_document.h"
#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace xl {

// The report as CSV for spreadsheet programs (CsvText): a heading line,
// then one line per figure: page, label, column heading, month value,
// year-to-date value. Values are the figures as the pages show them without
// digit grouping ("68492.50"), texts as they read; empty where a field is
// empty or a figure has no year-to-date value. The figures to check follow
// in a section of their own after an empty line: a line "待核对", a heading
// line, then one line per figure: label, value, why.
QByteArray reportCsv(const ReportDocument& document);

Status writeReportCsv(const ReportDocument& document, const QString& path);

}  // namespace xl
