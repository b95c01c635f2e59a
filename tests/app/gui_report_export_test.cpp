/*
 * Checks that the frame's print and export actions are enabled just while its report window shows
 * a report, and that the PDF dialog can write PDF/A. SetUp stores a month and hands the frame a
 * factory, from which openReportWindow() gets a view already connected to these actions. The tests
 * then enter year and month and call cb_1_clicked(), which must come before an export action is
 * triggered.
 */
#include "app/gui_report_export.h"
#include "app/report_window_commands.h"
#include "app/report_window_frame.h"
#include "host/qt_main_window.h"
#include "support/report_window_fixture.h"
#include "window/report_window_view.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

namespace xl::testing {
namespace {

// The frame's print and export commands with the report window of the
// station "01", whose April 2003 is stored.
class GuiReportExport : public ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function alone, so it is asked
    // for here before the inserts touch the database.
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}});
    insertRecord("2003", "04", {{"ngssrc", "1234.50"}});
    // The export connection belongs to one view, so it is made inside the factory: a window opened
    // again after a close gets its own.
    frame.setReportWindowFactory([this] {
      ReportWindowView* view = openReportWindowInFrame(frame, host, db(), services, reportWindowCommands());
      connectReportExport(frame, *view);
      return view;
    });
  }
  std::vector<QAction*> exportActions() const {
    return {frame.printAction(), frame.exportPdfAction(), frame.exportExcelAction(), frame.exportCsvAction()};
  }
  void expectEnabled(bool enabled, const char* when) {
    for (QAction* action : exportActions()) EXPECT_EQ(action->isEnabled(), enabled) << when;
  }

  QtMainWindow frame{QStringLiteral("经销商管理系统")};
};

TEST_P(GuiReportExport, OfferedWhileTheWindowShowsAReport) {
  EXPECT_EQ(frame.printAction()->text(), QStringLiteral("打印…"));
  EXPECT_EQ(frame.printAction()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_P));
  EXPECT_EQ(frame.exportExcelAction()->text(), QStringLiteral("导出 Excel…"));
  expectEnabled(false, "no window");
  frame.openReportWindow();
  auto* view = qobject_cast<ReportWindowView*>(frame.reportWindow());
  ASSERT_NE(view, nullptr);
  // An open window is not enough; the actions wait until a report is loaded into it.
  expectEnabled(false, "nothing loaded");

  view->window().setSle1Text(QStringLiteral("2003"));
  view->window().setSle2Text(QStringLiteral("04"));
  view->window().cb_1_clicked();
  expectEnabled(true, "a stored report shown");

  frame.closeReportWindow();
  expectEnabled(false, "window closed");
  frame.openReportWindow();
  // The report shown in the closed window must not leave the actions enabled for the next one.
  expectEnabled(false, "a new window, nothing loaded");
}

// 导出 PDF… offers the archiving form in its dialog.
TEST_P(GuiReportExport, ThePdfDialogWritesPdfAWhenAsked) {
  frame.openReportWindow();
  auto* view = qobject_cast<ReportWindowView*>(frame.reportWindow());
  ASSERT_NE(view, nullptr);
  view->window().setSle1Text(QStringLiteral("2003"));
  view->window().setSle2Text(QStringLiteral("04"));
  view->window().cb_1_clicked();
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("archive.pdf"));
  bool answered = false;
  // The dialog blocks inside trigger() below, so its answer is queued first; the zero timer fires
  // once the dialog's event loop runs.
  QTimer::singleShot(0, &frame, [&] {
    auto* dialog = frame.findChild<QFileDialog*>(QStringLiteral("export_dialog"));
    // A failed ASSERT in here leaves just the lambda, which is why answered is set last and
    // checked after trigger().
    ASSERT_NE(dialog, nullptr);
    auto* archive = dialog->findChild<QCheckBox*>(QStringLiteral("pdfa"));
    ASSERT_NE(archive, nullptr);
    archive->setChecked(true);
    dialog->selectFile(path);
    // accept() is protected in QFileDialog but public in QDialog; the call is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
    answered = true;
  });
  frame.exportPdfAction()->trigger();
  ASSERT_TRUE(answered);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // The XMP metadata is readable in the raw bytes, and part 1 stands for PDF/A-1.
  EXPECT_TRUE(file.readAll().contains("<pdfaid:part>1</pdfaid:part>"));
}

XL314_DATABASE_TEST_SUITE(GuiReportExport);

}  // namespace
}  // namespace xl::testing
