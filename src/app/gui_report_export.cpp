#include "app/gui_report_export.h"

#include "app/export_flags.h"

#include "export/report_document.h"
#include "export/report_export.h"
#include "export/report_print.h"
#include "host/file_dialog_folder.h"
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
  QString error;
  std::optional<std::vector<ExportFlag>> flags = exportFlags(window, &error);
  if (!flags) {
    showFailure(frame, window, error);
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
  QString error;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* target) {
    if (!paintReport(document, *target, &error)) showFailure(frame, window, error);
  });
  preview.exec();
}

// The file to write, asked in the save dialog, which starts in the folder
// of the file dialogs (fileDialogFolder) and leaves the chosen file's
// folder there; for a PDF the dialog also offers the archiving form
// PDF/A-1b, which turns `format` into PdfArchive. Empty when the user
// cancels; `folderError` tells a folder that could not be read or kept.
QString askExportPath(QtMainWindow& frame, const ReportDocument& document, ExportFormat& format, const QString& title,
                      const QString& filter, QString* folderError) {
  QFileDialog dialog(&frame, title, QDir(fileDialogFolder(folderError)).filePath(exportFileName(document, format)),
                     filter);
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
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  if (archive && archive->isChecked()) format = ExportFormat::PdfArchive;
  QString file = dialog.selectedFiles().first();
  rememberFileDialogFolder(file, folderError);
  return file;
}

void exportTo(QtMainWindow& frame, ReportWindow& window, ExportFormat format, const QString& title,
              const QString& filter) {
  if (!reportLoaded(window)) return;
  // The report as it stands when the command is chosen.
  const std::optional<ReportDocument> shown = shownDocument(frame, window);
  if (!shown) return;
  const ReportDocument& document = *shown;
  QString folderError;
  QString path = askExportPath(frame, document, format, title, filter, &folderError);
  // A folder that could not be kept is told, whatever follows.
  const auto tellFolder = qScopeGuard([&] {
    if (!folderError.isEmpty()) frame.statusBar()->showMessage(folderError);
  });
  if (path.isEmpty()) return;
  const QString suffix = u'.' + exportSuffix(format);
  if (!path.endsWith(suffix, Qt::CaseInsensitive)) path += suffix;
  QString error;
  if (!writeReport(document, format, path, &error)) {
    showFailure(frame, window, error);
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
