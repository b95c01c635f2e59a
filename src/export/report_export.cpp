/*
 * Ties the export formats to their names, suffixes and writers. exportReport checks that a report
 * is loaded, gathers it from the window, adds the caller's flags and passes the result to
 * writeReport, which picks the writer. A caller that already holds a ReportDocument can start at
 * writeReport.
 */
#include "export/report_export.h"

#include "export/report_csv.h"
#include "export/report_document.h"
#include "export/report_print.h"
#include "export/report_xlsx.h"

#include <QDate>

namespace xl {

std::optional<ExportFormat> exportFormatNamed(const QString& name) {
  // PdfArchive shares the suffix "pdf" with Pdf and is left out, so "PDF" gives Pdf and the
  // archive form has to be chosen by its enum value.
  for (ExportFormat format : {ExportFormat::Pdf, ExportFormat::Xlsx, ExportFormat::Csv})
    if (name.compare(exportSuffix(format), Qt::CaseInsensitive) == 0) return format;
  return std::nullopt;
}

QString exportSuffix(ExportFormat format) {
  switch (format) {
    case ExportFormat::Pdf:
    case ExportFormat::PdfArchive:
      return QStringLiteral("pdf");
    case ExportFormat::Xlsx:
      return QStringLiteral("xlsx");
    case ExportFormat::Csv:
      return QStringLiteral("csv");
  }
  Q_UNREACHABLE();
}

QString exportFileName(const ReportDocument& document, ExportFormat format) {
  // A one-digit month is padded, since the name has no separator between year and month: 2026 and
  // 3 give "202603".
  return QStringLiteral("%1_%2%3_月报.%4")
      .arg(document.station, document.year, document.month.rightJustified(2, u'0'), exportSuffix(format));
}

Status exportReport(ReportWindow& window, ExportFormat format, const QString& path,
                    const std::vector<ExportFlag>& flags) {
  if (!reportLoaded(window)) return Failure{QStringLiteral("尚未载入月报，没有可导出的内容")};
  ReportDocument document = reportDocument(window, QDate::currentDate());
  document.flags = flags;
  return writeReport(document, format, path);
}

Status writeReport(const ReportDocument& document, ExportFormat format, const QString& path) {
  switch (format) {
    case ExportFormat::Pdf:
      return writeReportPdf(document, path, PdfForm::Plain);
    case ExportFormat::PdfArchive:
      return writeReportPdf(document, path, PdfForm::Archive);
    case ExportFormat::Xlsx:
      return writeReportXlsx(document, path);
    case ExportFormat::Csv:
      return writeReportCsv(document, path);
  }
  Q_UNREACHABLE();
}

}  // namespace xl
