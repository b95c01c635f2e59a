/*
 * Flattens a report into one five-column CSV table, with the figures to check as a three-column
 * table below it, and saves the finished bytes in one go.
 */
#include "export/report_csv.h"

#include "export/export_file.h"
#include "platform/csv_text.h"

namespace xl {

namespace {

// A field holding a number gives it ungrouped, so no thousands separator gets into the value; a
// field without one gives its text.
QString csvValue(const ExportField& field) {
  return field.number.isNull() ? field.text : field.format.formatUngrouped(field.number);
}

}  // namespace

QByteArray reportCsv(const ReportDocument& document) {
  CsvText csv;
  csv.addLine({QStringLiteral("页"), QStringLiteral("项目"), QStringLiteral("栏目"), QStringLiteral("本月"),
               QStringLiteral("年累计")});
  // Each line repeats its page's caption, and a figure without a year-to-date value still gets an
  // empty fifth cell, which keeps the columns aligned.
  for (const ExportPage& page : document.pages)
    for (const ExportFigure& figure : page.figures)
      csv.addLine({page.caption, figure.label, figure.column, csvValue(figure.month),
                   figure.yearToDate ? csvValue(*figure.yearToDate) : QString()});
  if (!document.flags.empty()) {
    csv.addLine({});
    csv.addLine({ReportDocument::flagsCaption()});
    csv.addLine({QStringLiteral("项目"), QStringLiteral("本月"), QStringLiteral("原因")});
    for (const ExportFlag& flag : document.flags) csv.addLine({flag.label, flag.value, flag.why});
  }
  return csv.bytes();
}

Status writeReportCsv(const ReportDocument& document, const QString& path) {
  return saveExportFile(path, reportCsv(document));
}

}  // namespace xl
