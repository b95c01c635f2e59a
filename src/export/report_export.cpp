#include "export/report_export.h"

#include "export/report_csv.h"
#include "export/report_document.h"
#include "export/report_print.h"
#include "export/report_xlsx.h"

#include <QDate>

namespace xl {

std::optional<ExportFormat> exportFormatNamed(const QString& name) {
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
  return QStringLiteral("%1_%2%3_月报.%4")
      .arg(document.station, document.year, document.month.rightJustified(2, u'0'), exportSuffix(format));
}

bool exportReport(ReportWindow& window, ExportFormat format, const QString& path, const std::vector<ExportFlag>& flags,
                  QString* error) {
  if (!reportLoaded(window)) {
    if (error) *error = QStringLiteral("尚未载入月报，没有可导出的内容");
    return false;
  }
  ReportDocument document = reportDocument(window, QDate::currentDate());
  document.flags = flags;
  return writeReport(document, format, path, error);
}

bool writeReport(const ReportDocument& document, ExportFormat format, const QString& path, QString* error) {
  switch (format) {
    case ExportFormat::Pdf:
      return writeReportPdf(document, path, PdfForm::Plain, error);
    case ExportFormat::PdfArchive:
      return writeReportPdf(document, path, PdfForm::Archive, error);
    case ExportFormat::Xlsx:
      return writeReportXlsx(document, path, error);
    case ExportFormat::Csv:
      return writeReportCsv(document, path, error);
  }
  Q_UNREACHABLE();
}

}  // namespace xl
