/*
 * Saves one page of the report window as a PNG without showing the window. runScreenshot checks
 * the page number and file name first, then has HeadlessReportRun prepare the report and puts a
 * view on its window. The page is selected, the view enlarged until the page fits, and the grabbed
 * picture encoded in memory before the file is written.
 */
#include "app/command_screenshot.h"

#include "app/command_run.h"
#include "app/headless_report.h"
#include "app/whole_number_option.h"
#include "forms/form_view.h"
#include "platform/atomic_file.h"
#include "platform/visible_text.h"
#include "window/report_window_view.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QPixmap>
#include <QScrollArea>

namespace xl {

int runScreenshot(const QStringList& arguments) {
  CommandRun run(
      arguments,
      QStringLiteral("月报窗口对一个月份按“确定(&1)”后，把第 N 页如用户所见存为 PNG 图片；窗口的提示写到标准错误输出"));
  QCommandLineParser& parser = run.parser();
  addReportRequestOptions(parser);
  const QCommandLineOption pageOption(QStringLiteral("page"), QStringLiteral("页号 1 至 8"), QStringLiteral("N"));
  const QCommandLineOption outOption(QStringLiteral("out"), QStringLiteral("图片文件"), QStringLiteral("FILE.png"));
  parser.addOptions({pageOption, outOption});
  if (const std::optional<int> ended = run.parse()) return *ended;
  // The check uses kPages, while the option's help and the refusal below spell out 8; all three
  // have to change together.
  const std::optional<long long> pageNumber = wholeNumberOption(parser.value(pageOption), 1, ReportWindow::kPages);
  if (!pageNumber)
    return run.refuse(
        QStringLiteral("选项值无效：--page \"%1\"（应为 1 至 8）").arg(visibleText(parser.value(pageOption))));
  const int page = static_cast<int>(*pageNumber);
  const QString file = parser.value(outOption);
  if (file.isEmpty()) return run.refuse(QStringLiteral("缺少选项 --out FILE.png"));
  HeadlessReportRun headless(run);
  if (headless.ended()) return *headless.ended();
  HeadlessReport& report = headless.report();
  ReportWindowView view(report.window());
  // Selection can be refused, and going on would picture some other page than the one asked for.
  if (!report.window().selectPage(page)) {
    return run.fail(QStringLiteral("第 %1 页不可选：尚未载入月报").arg(page));
  }
  // Laid out and drawn as on the screen, without appearing on it, in a
  // window large enough to show the whole page without scrolling.
  view.setAttribute(Qt::WA_DontShowOnScreen);
  view.resize(view.sizeHint());
  view.show();
  // Form views are asked for by page number less one, so page 2 uses index 1. Page 1 has none here
  // and keeps the size hint.
  if (page > 1) {
    const QScrollArea* area = view.formView(page - 1)->findChild<QScrollArea*>();
    if (area && area->widget()) {
      // Measured after show(), when the viewport has its laid-out size. Content of 900x1400 in a
      // viewport of 1000x600 gives -100x800; the negative part is raised to 0, so the window grows
      // by 800 in height and never shrinks.
      const QSize hidden = area->widget()->sizeHint() - area->viewport()->size();
      view.resize(view.size() + hidden.expandedTo(QSize(0, 0)));
      // Lets the pending resize and layout events run, so that the grab sees the enlarged page.
      QCoreApplication::processEvents();
    }
  }
  // The picture replaces the file only when it is complete.
  QByteArray png;
  QBuffer buffer(&png);
  if (!buffer.open(QIODevice::WriteOnly) || !view.grab().save(&buffer, "PNG"))
    return run.fail(QStringLiteral("无法生成图片 %1").arg(file));
  if (const Status written = writeFileAtomically(file, png); !written)
    return run.fail(QStringLiteral("无法写入图片文件 %1：%2").arg(file, written.message()));
  // Notices do not prevent the picture: the file is written and the exit code is still 1.
  return report.notices() > 0 ? 1 : 0;
}

}  // namespace xl
