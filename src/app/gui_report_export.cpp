#include "app/gui_report_export.h"

#include "app/export_flags.h"

#include "export/report_document.h"
#include "export/report_export.h"
#include "export/report_print.h"
#include "host/file_dialog_folder.h"
#include "host/qt_file_dialog.h"
#include "host/qt_main_window.h"
#include "window/report_window_view.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScopeGuard>
#include <QStatusBar>

namespace xl {

namespace {

void showFailure(QtMainWindow& frame, const ReportWindow& window, const QString& text) {
  QMessageBox box(QMessageBox::Warning, window.host().gs_tsxx, text, QMessageBox::NoButton, &frame);
  box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.exec();
}

// The report as the window shows it now with the figures to check; nullopt
// after telling the user when the review cannot be read.
std::optional<ReportDocument> shownDocument(QtMainWindow& frame, ReportWindow& window) {
  ReportDocument document = reportDocument(window, QDate::currentDate());
  Result<std::vector<ExportFlag>> flags = exportFlags(window);
  if (!flags) {
    showFailure(frame, window, flags.message());
    return std::nullopt;
  }
  document.flags = std::move(*flags);
  return document;
}

void printReport(QtMainWindow& frame, ReportWindow& window) {
  if (!reportLoaded(window)) return;
  const std::optional<ReportDocument> shown = shownDocument(frame, window);
  if (!shown) return;
  const ReportDocument& document = *shown;
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(document.name());
  setReportPageLayout(printer);
  QPrintPreviewDialog preview(&printer, &frame);
  preview.setWindowTitle(QStringLiteral("打印预览"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    if (const Status painted = paintReport(document, *target); !painted) showFailure(frame, window, painted.message());
  });
  preview.exec();
}

// The file to write, asked in the save dialog, which starts in the folder
// of the file dialogs (fileDialogFolder) and leaves the chosen file's
// folder there; for a PDF the dialog also offers the archiving form
// PDF/A-1b, which turns `format` into PdfArchive. The path is empty when
// the user cancels; a folder that could not be read or kept fails `folder`.
ChosenFile askExportPath(QtMainWindow& frame, const ReportDocument& document, ExportFormat& format,
                         const QString& title, const QString& filter) {
  const DialogFolder folder = fileDialogFolder();
  QFileDialog dialog(&frame, title, QDir(folder.path).filePath(exportFileName(document, format)), filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setObjectName(QStringLiteral("export_dialog"));
  QCheckBox* archive = nullptr;
  if (format == ExportFormat::Pdf) {
    // Only Qt's own dialog takes a widget of ours.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    archive = new QCheckBox(QStringLiteral("存档格式 PDF/A-1b"), &dialog);
    archive->setObjectName(QStringLiteral("pdfa"));
    dialog.layout()->addWidget(archive);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {QString(), folder.read};
  if (archive && archive->isChecked()) format = ExportFormat::PdfArchive;
  const QString file = dialog.selectedFiles().first();
  Status kept = rememberFileDialogFolder(file);
  return {file, kept ? folder.read : kept};
}

void exportTo(QtMainWindow& frame, ReportWindow& window, ExportFormat format, const QString& title,
              const QString& filter) {
  if (!reportLoaded(window)) return;
  // The report as it stands when the command is chosen.
  const std::optional<ReportDocument> shown = shownDocument(frame, window);
  if (!shown) return;
  const ReportDocument& document = *shown;
  const ChosenFile chosen = askExportPath(frame, document, format, title, filter);
  QString path = chosen.path;
  // A folder that could not be kept is told, whatever follows.
  const auto tellFolder = qScopeGuard([&] {
    if (!chosen.folder) frame.statusBar()->showMessage(chosen.folder.message());
  });
  if (path.isEmpty()) return;
  const QString suffix = u'.' + exportSuffix(format);
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  if (const Status written = writeReport(document, format, path); !written) {
    showFailure(frame, window, written.message());
    return;
  }
  frame.statusBar()->showMessage(QStringLiteral("月报已导出到 %1").arg(QDir::toNativeSeparators(path)), 5000);
}

}  // namespace

void connectReportExport(QtMainWindow& frame, ReportWindowView& view) {
  ReportWindow& window = view.window();
  const auto showLoaded = [&frame, &window] { frame.setReportLoaded(reportLoaded(window)); };
  QObject::connect(&window, &ReportWindow::pagesChanged, &view, showLoaded);
  showLoaded();
  QObject::connect(&frame, &QtMainWindow::printRequested, &view, [&frame, &window] { printReport(frame, window); });
  QObject::connect(&frame, &QtMainWindow::exportPdfRequested, &view, [&frame, &window] {
    exportTo(frame, window, ExportFormat::Pdf, QStringLiteral("导出 PDF"), QStringLiteral("PDF 文件 (*.pdf)"));
  });
  QObject::connect(&frame, &QtMainWindow::exportExcelRequested, &view, [&frame, &window] {
    exportTo(frame, window, ExportFormat::Xlsx, QStringLiteral("导出 Excel"), QStringLiteral("Excel 工作簿 (*.xlsx)"));
  });
  QObject::connect(&frame, &QtMainWindow::exportCsvRequested, &view, [&frame, &window] {
    exportTo(frame, window, ExportFormat::Csv, QStringLiteral("导出 CSV"), QStringLiteral("CSV 文件 (*.csv)"));
  });
}

}  // namespace xl
