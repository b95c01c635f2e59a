#pragma once

#include "export/report_document.h"
#include "platform/result.h"

#include <QString>

class QPagedPaintDevice;

namespace xl {

// A4 portrait with margins of 15 mm, inside what printers can print.
void setReportPageLayout(QPagedPaintDevice& device);

// Draws the report on a printer or PDF writer in the device's page layout:
// one sheet per page of the window, each with its caption and its page form
// laid out as on the screen (labels, headings, fields in their display
// formats), the first under the report's header (title, station, period,
// report type, date of printing), then the figures to check, if any, on
// last sheets "待核对" (label, value, why); every sheet numbered
// "第 n 页 / 共 m 页".
// A form wider or taller than the sheet is drawn smaller to fit. False with
// `error` set when the device cannot be drawn on.
Status paintReport(const ReportDocument& document, QPagedPaintDevice& device);

// The report as a PDF file with its fonts embedded.
// Archive writes PDF/A-1b, the form for keeping documents.
enum class PdfForm { Plain, Archive };
Status writeReportPdf(const ReportDocument& document, const QString& path, PdfForm form);

}  // namespace xl
