#pragma once

#include "export/report_document.h"
#include "platform/result.h"
#include "window/report_window.h"

#include <QString>
#include <optional>

namespace xl {

// PdfArchive is a PDF in the archiving form PDF/A-1b.
enum class ExportFormat { Pdf, PdfArchive, Xlsx, Csv };

// "pdf", "xlsx", "csv" (any case); nullopt for another name.
std::optional<ExportFormat> exportFormatNamed(const QString& name);
// The file name suffix of the format, without the dot.
QString exportSuffix(ExportFormat format);

// A file name for the report: station, year and month, "01_202612_月报.pdf".
QString exportFileName(const ReportDocument& document, ExportFormat format);

// Writes what the window shows to `path` in `format`, dated today, with the
// figures to check that the caller found. Fails when no report is loaded
// or the file cannot be written; nothing is then left at `path`.
Status exportReport(ReportWindow& window, ExportFormat format, const QString& path,
                    const std::vector<ExportFlag>& flags);
// Writes the report to `path` in `format`; fails when the file cannot be
// written, which leaves nothing at `path`.
Status writeReport(const ReportDocument& document, ExportFormat format, const QString& path);

}  // namespace xl
