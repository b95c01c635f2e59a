/*
 * Operates the report window through its own widgets and checks what the pages, the state line and
 * the scroll bars then show. The fixture stores a profile, the record of May 2003 and a group; a
 * test queues its answers in services before it clicks cb_1, because the click runs the whole
 * generation before it returns. Pages count from 1 and tab indexes from 0, and formView(n) is the
 * form of page n + 1.
 */
#include "app/report_window_commands.h"
#include "app/report_window_frame.h"
#include "forms/form_view.h"
#include "forms/form_view_style.h"
#include "host/qt_main_window.h"
#include "support/period_typing.h"
#include "support/report_window_fixture.h"
#include "window/period_field.h"
#include "window/report_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

namespace xl {
namespace {

using testing::typeInto;

// The whole road of a generation as the user takes it: open the window,
// type the period, press 确定, confirm the question and the dialog.
class GenerateRoadView : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0},
                   {"nywjd", 2},
                   {"njdslgr", "4.0"},
                   {"nslnl", 100},
                   {"njdbslgr", "0.0"},
                   {"nbslnl", 80},
                   {"njdxtgr", "0.0"},
                   {"nxtnl", 40},
                   {"njdgw", 2},
                   {"nbjgw", 1}});
    // The stored 1234.00 differs from the 0.00 that a generation gives without orders, so a page
    // that merely loaded the record would be noticed. The 100.00 has to come through unchanged.
    insertRecord("2003", "05", {{"ngzr", "20.0"}, {"ngssrc", "1234.00"}, {"nqtsr", "100.00"}});
    insertGroup("1", QStringLiteral("Kestra 轿车"));
  }

  QString shown(ReportWindowView& view, int form, const char* name) {
    QWidget* widget = view.formView(form)->widgetFor(QString::fromLatin1(name));
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
    if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
    // Reached for an unknown name as well as for another kind of widget, since qobject_cast gives
    // null for null. FAIL() needs a void function, so the test goes on with an empty string.
    ADD_FAILURE() << "no field " << name << " on dw_" << form;
    return QString();
  }
  // Opens the window and shows its view, active, at 1000×600.
  std::unique_ptr<ReportWindowView> showWindow() {
    openWindow();
    auto view = std::make_unique<ReportWindowView>(*window);
    view->resize(1000, 600);
    view->show();
    view->activateWindow();
    // Key presses go to the focus widget, which needs an active window. ASSERT cannot be used in a
    // function that returns a value, so the callers test HasFailure() themselves.
    EXPECT_TRUE(QTest::qWaitForWindowActive(view.get()));
    return view;
  }
};

TEST_P(GenerateRoadView, GeneratedReportIsShownOnPagesTwoToEight) {
  const std::unique_ptr<ReportWindowView> view = showWindow();
  ASSERT_FALSE(HasFailure());
  for (int page = 2; page <= 8; ++page) EXPECT_FALSE(view->tab_1()->isTabEnabled(page - 1));

  services.messageAnswers = {1};
  services.dialogAnswers = {0};
  // The month is typed without the zero of the stored "05"; the 100.00 below appears only if both
  // name the same month.
  typeInto(view->sle_1(), QStringLiteral("2003"));
  typeInto(view->sle_2(), QStringLiteral("5"));
  QTest::mouseClick(view->cb_1(), Qt::LeftButton);

  EXPECT_EQ(services.messages(), QStringList{QStringLiteral("重新生成月报吗?")});
  for (int page = 2; page <= 8; ++page) EXPECT_TRUE(view->tab_1()->isTabEnabled(page - 1)) << page;
  view->tab_1()->setCurrentIndex(3);
  EXPECT_EQ(window->selectedPage(), 4);
  // Figures of the generation: effective workers of the profile per
  // mechanical work station, the labour income of the orders (none) in place of the stored 1234.00, the
  // other income of the record and the working days.
  EXPECT_EQ(shown(*view, 2, "mjd"), QStringLiteral("2.00"));
  EXPECT_EQ(shown(*view, 3, "c11"), QStringLiteral("10.1Kestra 轿车维修次数"));
  EXPECT_EQ(shown(*view, 3, "rtc"), QStringLiteral("0.00"));
  EXPECT_EQ(shown(*view, 5, "ngssrc"), QStringLiteral("0.00"));
  EXPECT_EQ(shown(*view, 7, "nqtsr"), QStringLiteral("100.00"));
  EXPECT_EQ(shown(*view, 7, "c47"), QStringLiteral("100.00"));
  EXPECT_FALSE(view->formView(4)->widgetFor("nscxcby")->property("readOnly").toBool());
}

// The line above the pages says what they hold; Ctrl+Tab and Ctrl+PgDn
// switch pages from inside a form; a stored month's entry fields look
// read-only.
TEST_P(GenerateRoadView, StateLinePageKeysAndTheLookOfAStoredMonth) {
  insertRecord("2003", "04", {{"ngzr", "21.0"}});
  const std::unique_ptr<ReportWindowView> view = showWindow();
  ASSERT_FALSE(HasFailure());
  EXPECT_TRUE(view->stateLine()->text().contains(QStringLiteral("尚未载入月报")))
      << view->stateLine()->text().toStdString();

  services.messageAnswers = {1};
  services.dialogAnswers = {0};
  QTest::mouseClick(view->cb_1(), Qt::LeftButton);
  EXPECT_EQ(view->stateLine()->text(),
            QStringLiteral("服务站 01　2003年05月　月报类型 Kestra　重新生成的月报，尚未保存"));

  view->tab_1()->setCurrentIndex(4);
  auto* entry = qobject_cast<QLineEdit*>(view->formView(4)->widgetFor(QStringLiteral("nscxcby")));
  ASSERT_TRUE(entry);
  const QString editableLook = entry->styleSheet();
  entry->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), entry);
  // From page 5 the keys lead to 6, 7, 6, 5 and 4. Qt reports Shift+Tab as Key_Backtab, hence that
  // key for the way back.
  const struct {
    QKeyCombination keys;
    int page;
  } steps[] = {{Qt::CTRL | Qt::Key_Tab, 6},
               {Qt::CTRL | Qt::Key_PageDown, 7},
               {Qt::CTRL | Qt::Key_PageUp, 6},
               {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, 5},
               {Qt::CTRL | Qt::Key_PageUp, 4}};
  for (const auto& step : steps) {
    // The focus widget is asked for anew at each step, since a page change hides the field that
    // had it.
    QTest::keyClick(QApplication::focusWidget(), step.keys.key(), step.keys.keyboardModifiers());
    EXPECT_EQ(window->selectedPage(), step.page);
    EXPECT_EQ(view->tab_1()->currentIndex(), step.page - 1);
  }

  view->tab_1()->setCurrentIndex(0);
  typeInto(view->sle_2(), QStringLiteral("4"));
  QTest::mouseClick(view->cb_1(), Qt::LeftButton);
  EXPECT_EQ(view->stateLine()->text(),
            QStringLiteral("服务站 01　2003年04月　月报类型 Kestra　已存月报 (已载入，只读)"));
  // entry was fetched before the month changed; the form keeps its widgets, so both looks belong
  // to the same field.
  EXPECT_TRUE(entry->isReadOnly());
  EXPECT_NE(entry->styleSheet(), editableLook);
  EXPECT_TRUE(entry->styleSheet().contains(formGrey().name())) << entry->styleSheet().toStdString();
}

// The main frame fits a 1024×768 screen: the pages scroll instead of being
// cut, and page 7's working fields lie to the right, reached by scrolling.
TEST_P(GenerateRoadView, TheFrameFitsA1024By768ScreenAndThePagesScroll) {
  QtMainWindow frame(host.gs_title);
  frame.setReportWindowFactory(
      [&] { return openReportWindowInFrame(frame, host, db(), services, reportWindowCommands()); });
  frame.openReportWindow();
  frame.resize(1024, 740);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // A larger minimum would keep the frame from shrinking to this size. resize() does not count the
  // window's border, so 740 leaves 28 of the 768 rows for it.
  EXPECT_LE(frame.minimumSizeHint().width(), 1024);
  EXPECT_LE(frame.minimumSizeHint().height(), 740);
  EXPECT_EQ(frame.size(), QSize(1024, 740));

  auto* view = qobject_cast<ReportWindowView*>(frame.reportWindow());
  ASSERT_TRUE(view);
  services.messageAnswers = {1};
  services.dialogAnswers = {0};
  QTest::mouseClick(view->cb_1(), Qt::LeftButton);
  // The generation comes first, since pages 2 to 8 are disabled without a report.
  ASSERT_TRUE(view->window().selectPage(7));
  // Lets the newly shown page finish its layout, so that the scroll range and the positions below
  // are current.
  QCoreApplication::processEvents();
  auto* area = view->formView(6)->findChild<QScrollArea*>();
  ASSERT_TRUE(area);
  EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
  EXPECT_GT(area->horizontalScrollBar()->maximum(), 0);
  QWidget* working = view->formView(6)->widgetFor(QStringLiteral("gssr"));
  ASSERT_TRUE(working);
  // Measured in the viewport's coordinates at scroll 0: a left edge at or beyond the width means
  // that nothing of the field is visible.
  const int left = working->mapTo(area->viewport(), QPoint(0, 0)).x();
  EXPECT_GE(left, area->viewport()->width()) << "beyond the visible area";
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  // Scrolling moves the field left by the bar's maximum: with a viewport 1000 wide and a maximum
  // of 200, a right edge at 1200 ends up at 1000, just inside.
  const int scrolledRight = working->mapTo(area->viewport(), QPoint(working->width(), 0)).x();
  EXPECT_LE(scrolledRight, area->viewport()->width()) << "reached by the scroll bar";
}

XL314_DATABASE_TEST_SUITE(GenerateRoadView);

}  // namespace
}  // namespace xl
