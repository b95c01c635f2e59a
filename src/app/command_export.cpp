/*
 * Runs the report window without a display for the requested month and writes what it then shows
 * to a file. Option checks come first, so bad usage ends the command before any report is made.
 * HeadlessReportRun then either ends the command with an exit code or supplies the window, from
 * which the flags are gathered and the export is made.
 */
#include "app/command_export.h"

#include "app/command_run.h"
#include "app/export_flags.h"
#include "app/headless_report.h"
#include "export/report_export.h"

#include <QCommandLineParser>

namespace xl {

int runExport(const QStringList& arguments) {
  CommandRun run(
      arguments,
      QStringLiteral("月报窗口对一个月份按“确定(&1)”后显示的月报导出为 PDF、Excel 或 CSV 文件；窗口的提示写到"
                     "标准错误输出，有提示时退出码非 0"));
  QCommandLineParser& parser = run.parser();
  addReportRequestOptions(parser);
  const QCommandLineOption formatOption(QStringLiteral("format"), QStringLiteral("文件格式 pdf、xlsx 或 csv"),
                                        QStringLiteral("pdf|xlsx|csv"));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("导出的文件"), QStringLiteral("FILE"));
  const QCommandLineOption archiveOption(QStringLiteral("pdfa"), QStringLiteral("PDF 以存档格式 PDF/A-1b 写出"));
  parser.addOptions({formatOption, outOption, archiveOption});
  if (const std::optional<int> ended = run.parse()) return *ended;
  if (!parser.isSet(formatOption)) return run.refuse(QStringLiteral("缺少选项 --format pdf|xlsx|csv"));
  std::optional<ExportFormat> format = exportFormatNamed(parser.value(formatOption));
  if (!format)
    return run.refuse(
        QStringLiteral("选项值无效：--format \"%1\"（应为 pdf、xlsx 或 csv）").arg(parser.value(formatOption)));
  // PDF/A is a variant of the pdf format rather than a --format name, so the switch is refused
  // with xlsx or csv and otherwise replaces the format already chosen.
  if (parser.isSet(archiveOption)) {
    if (format != ExportFormat::Pdf) return run.refuse(QStringLiteral("--pdfa 只用于 --format pdf"));
    format = ExportFormat::PdfArchive;
  }
  const QString file = parser.value(outOption);
  if (file.isEmpty()) return run.refuse(QStringLiteral("缺少选项 --out FILE"));
  HeadlessReportRun headless(run);
  // When this holds an exit code there is no report to go on with, so it must be tested before
  // report() is used.
  if (headless.ended()) return *headless.ended();
  HeadlessReport& report = headless.report();
  const Result<std::vector<ExportFlag>> flags = exportFlags(report.window());
  if (!flags) return run.fail(flags.message());
  if (const Status exported = exportReport(report.window(), *format, file, *flags); !exported)
    return run.fail(exported.message());
  // Notices that get this far don't prevent the export: the file is already written, and exit code
  // 1 only signals that there were some.
  return report.notices() > 0 ? 1 : 0;
}

}  // namespace xl
