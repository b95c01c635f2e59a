#include "app/report_window_commands.h"
#include "app/report_window_frame.h"
#include "forms/form_view.h"
#include "host/qt_main_window.h"
#include "support/report_window_fixture.h"
#include "window/report_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// A scripted host over a real main frame: the frame closes the report window
// and shows the status notes.
class FrameHost : public ScriptedHost {
public:
  explicit FrameHost(QtMainWindow& frame) : frame_(frame) {}
  void closeReportWindow() override {
    ScriptedHost::closeReportWindow();
    frame_.closeReportWindow();
  }
  void showStatusMessage(const QString& text) override {
    ScriptedHost::showStatusMessage(text);
    frame_.statusBar()->showMessage(text);
  }

private:
  QtMainWindow& frame_;
};

// The user's road: generate the current month, correct page 5 by typing,
// save with Ctrl+S, close, open the window again and see the stored report.
class SaveRoadView : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"njdgw", 2}, {"nbjgw", 1}});
    insertRecord("2003", "05", {{"ngzr", "20.0"}});
    frame.setReportWindowFactory(
        [this] { return openReportWindowInFrame(frame, host, db(), frameHost, reportWindowCommands()); });
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  }
  void TearDown() override {
    delete frame.reportWindow();
    ReportWindowTest::TearDown();
  }

  ReportWindowView* view() { return qobject_cast<ReportWindowView*>(frame.reportWindow()); }
  QLineEdit* field(int form, const char* name) {
    return qobject_cast<QLineEdit*>(view()->formView(form)->widgetFor(QString::fromLatin1(name)));
  }
  // Opens the window and presses cb_1 for May 2003, answering the question.
  void openMonth(int answer) {
    frame.openReportWindow();
    ASSERT_TRUE(view());
    frameHost.messageAnswers = {answer};
    frameHost.dialogAnswers = {0};
    QTest::mouseClick(view()->cb_1(), Qt::LeftButton);
  }
  void typeInto(QLineEdit* edit, const QString& text, Qt::Key key = Qt::Key_Return) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, key);
  }

  QtMainWindow frame{u"经销商管理系统"_s};
  FrameHost frameHost{frame};
};

TEST_P(SaveRoadView, ACorrectionOnPage5IsSavedWithCtrlSAndShownAfterReopening) {
  openMonth(1);
  view()->tab_1()->setCurrentIndex(4);
  typeInto(field(4, "nscxcby"), u"10"_s);
  ReportWindow& reportWindow = view()->window();
  const Decimal totalBefore = reportWindow.dw_4().itemDecimal(1, u"nscxgsc"_s);
  const Decimal hoursBefore = reportWindow.dw_6().itemDecimal(1, u"zgs"_s);
  typeInto(field(4, "nscxcby"), u"12.5"_s);
  // Enter moves on like Tab, and the dependent fields follow at once.
  EXPECT_EQ(QApplication::focusWidget(), field(4, "nscxcyb"));
  EXPECT_TRUE(reportWindow.dw_4().itemDecimal(1, u"nscxgsc"_s).sameAs(totalBefore + Decimal::fromText(u"2.5")));
  EXPECT_TRUE(reportWindow.dw_6().itemDecimal(1, u"zgs"_s).sameAs(hoursBefore + Decimal::fromText(u"2.5")));
  const QString total = field(4, "nscxgsc")->text();
  EXPECT_EQ(total, reportWindow.dw_4().displayText(1, u"nscxgsc"_s));
  EXPECT_EQ(field(4, "zgs")->text(), reportWindow.dw_4().displayText(1, u"zgs"_s));
  EXPECT_EQ(field(6, "zgs")->text(), reportWindow.dw_6().displayText(1, u"zgs"_s));

  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);
  EXPECT_TRUE(frame.statusBar()->currentMessage().startsWith(u"月报已保存 "_s));
  EXPECT_TRUE(view()->stateLine()->text().endsWith(u"重新生成的月报，已保存"_s))
      << view()->stateLine()->text().toStdString();
  EXPECT_EQ(frameHost.messages(), QStringList{u"重新生成月报吗?"_s});

  // Quitting with a further correction asks; cancel keeps frame and reportWindow open.
  typeInto(field(4, "nscxcby"), u"13"_s);
  EXPECT_TRUE(view()->stateLine()->text().endsWith(u"重新生成的月报，尚未保存"_s))
      << view()->stateLine()->text().toStdString();
  frameHost.messageAnswers = {3};
  EXPECT_FALSE(frame.close());
  EXPECT_TRUE(frame.isVisible());
  ASSERT_TRUE(view());
  EXPECT_EQ(frameHost.messages().last(), u"月报已修改，是否保存？"_s);
  // Closing the window and dropping the correction.
  frameHost.messageAnswers = {2};
  frame.closeAction()->trigger();
  EXPECT_FALSE(frame.reportWindow());
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);

  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  openMonth(2);  // show the stored report
  view()->tab_1()->setCurrentIndex(4);
  EXPECT_EQ(field(4, "nscxcby")->text(), u"12.5"_s);
  EXPECT_EQ(field(4, "nscxgsc")->text(), total);
}

XL314_DATABASE_TEST_SUITE(SaveRoadView);

}  // namespace
}  // namespace xl
