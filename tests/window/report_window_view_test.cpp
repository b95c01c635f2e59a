/*
 * Drives the report window through its widgets, with simulated keys and clicks, and compares what
 * the view shows with what the ReportWindow behind it holds. The first fixture shows a view by
 * itself with a scripted host, to test typing, focus order, spinning, tabs and buttons. The second
 * puts the view into the main frame with the Qt host, where opening, saving, help and closing come
 * from the frame's actions and keys. Both use a database that has its tables but no rows. Key
 * tests need an active window, so each SetUp waits for one.
 */
#include "window/report_window_view.h"

#include "forms/form_view.h"
#include "host/qt_host.h"
#include "host/qt_main_window.h"
#include "host/scripted_host.h"
#include "model/schema.h"
#include "support/period_typing.h"
#include "support/result_assertions.h"
#include "window/period_field.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace xl {
namespace {

using testing::typeInto;

// The station and the period dates stay as defaultHostValues gives them for 20 May 2003. The
// period fields are expected to start at 2003 and 05.
HostValues hostOf2003May() {
  HostValues host = defaultHostValues(QDate(2003, 5, 20));
  host.gs_title = QStringLiteral("经销商管理系统");
  host.gs_dq = QStringLiteral("华东区");
  return host;
}

// A database without the report's tables: the window opens all the same.
// The report's tables without rows: the window reads them as it opens.
struct EmptyDatabase {
  EmptyDatabase() {
    auto opened = SqlConnection::open(dir.filePath(QStringLiteral("empty.sqlite")));
    EXPECT_TRUE(opened) << opened.message().toStdString();
    // opened is moved from here, so its message has to be read before. If opening failed, value_or
    // gives null and the && below keeps createSchema from dereferencing it.
    sqlca = std::move(opened).value_or(nullptr);
    EXPECT_TRUE(sqlca && succeeded(createSchema(*sqlca)));
  }
  // Members are destroyed in reverse order, so the connection goes before the directory that holds
  // its file is removed.
  QTemporaryDir dir;
  std::unique_ptr<SqlConnection> sqlca;
};

class ReportWindowViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    window.open();
    view.resize(900, 560);
    view.show();
    view.activateWindow();
    // QApplication::focusWidget() gives null while no window of the program is active, so the
    // focus checks would fail without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  }

  QWidget* focused() { return QApplication::focusWidget(); }

  // The order matters: the window is built from the three members above it and the view from the
  // window. On destruction the view goes first, while its window still exists.
  EmptyDatabase database;
  HostValues host = hostOf2003May();
  ScriptedHost services;
  ReportWindow window{host, *database.sqlca, services};
  ReportWindowView view{window};
};

// The check runs when the field is left. 2004 is refused with one message and the old year comes
// back; 2002 is accepted without one.
TEST_F(ReportWindowViewTest, TypingAWrongYearResetsItAndPutsTheFocusBack) {
  EXPECT_EQ(view.sle_1()->text(), QStringLiteral("2003"));
  EXPECT_EQ(view.sle_2()->text(), QStringLiteral("05"));
  typeInto(view.sle_1(), QStringLiteral("2004"));
  EXPECT_EQ(services.messages(), QStringList{QStringLiteral("年份信息不正确!")});
  EXPECT_EQ(view.sle_1()->text(), QStringLiteral("2003"));
  EXPECT_EQ(window.sle_1(), QStringLiteral("2003"));
  EXPECT_EQ(focused(), view.sle_1());

  // Leaving again without a change checks nothing.
  QTest::keyClick(view.sle_1(), Qt::Key_Tab);
  EXPECT_EQ(services.messages().size(), 1);

  typeInto(view.sle_1(), QStringLiteral("2002"), Qt::Key_Return);
  // With the year at 2002, a typed 13 is taken without a message. The limit of 1 to 12 applies to
  // spinning, not to typing.
  typeInto(view.sle_2(), QStringLiteral("13"));
  EXPECT_EQ(services.messages().size(), 1);
  EXPECT_EQ(window.sle_1(), QStringLiteral("2002"));
  EXPECT_EQ(window.sle_2(), QStringLiteral("13"));
}

TEST_F(ReportWindowViewTest, TabGoesRoundTheParameterPageInItsOrder) {
  // The month comes before the year in this order, and the tab bar is not a stop.
  QWidget* const order[] = {view.findChild<QPushButton*>("cb_1"), view.findChild<QPushButton*>("cb_2"), view.sle_2(),
                            view.sle_1()};
  order[0]->setFocus(Qt::TabFocusReason);
  // Eight presses make two full rounds. i % 4 wraps the index: press 4 returns to cb_1, and press
  // 8 ends there, where the way back begins.
  for (int i = 1; i <= 8; ++i) {
    QTest::keyClick(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), order[i % 4]) << "Tab " << i << " on "
                                       << (focused() ? focused()->objectName().toStdString() : "nothing");
  }
  // The focus is on order[0] from press 8, so the first Shift+Tab goes to order[7 % 4], which is
  // sle_1.
  for (int i = 7; i >= 0; --i) {
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), order[i % 4]) << "Shift+Tab to " << i;
  }
}

TEST_F(ReportWindowViewTest, TheMasksTakeDigitsOnlyAndNoMoreThanTheirPositions) {
  // The letters are dropped and the digits 1, 9, 9, 9 fill the four positions, so the last 9 finds
  // no room. In the same way "-123" below loses its minus sign and its 3.
  typeInto(view.sle_1(), QStringLiteral("19a9x99"));
  EXPECT_EQ(view.sle_1()->text(), QStringLiteral("1999"));
  EXPECT_EQ(window.sle_1(), QStringLiteral("1999"));
  typeInto(view.sle_2(), QStringLiteral("-123"));
  EXPECT_EQ(view.sle_2()->text(), QStringLiteral("12"));
  EXPECT_TRUE(services.messages().isEmpty());
}

TEST_F(ReportWindowViewTest, SpinningTheMonthIsAChangeThatIsChecked) {
  view.sle_2()->setFocus();
  QTest::keyClick(view.sle_2(), Qt::Key_Up);
  // Spinning writes the month without a leading zero. The refused change brings back the former
  // text, "05", zero included.
  EXPECT_EQ(view.sle_2()->text(), QStringLiteral("6"));
  QTest::keyClick(view.sle_2(), Qt::Key_Tab);
  EXPECT_EQ(services.messages(), QStringList{QStringLiteral("月份信息不正确!")});
  EXPECT_EQ(view.sle_2()->text(), QStringLiteral("05"));
  EXPECT_EQ(focused(), view.sle_2());

  // The spin range holds the month within 1 to 12; the year spins freely.
  typeInto(view.sle_1(), QStringLiteral("2002"));
  view.sle_2()->setFocus();
  // Seven presses take 5 to 12 and the other three have no effect. On the way down, eleven presses
  // reach 1 and the last four have no effect.
  for (int i = 0; i < 10; ++i) QTest::keyClick(view.sle_2(), Qt::Key_Up);
  EXPECT_EQ(view.sle_2()->text(), QStringLiteral("12"));
  for (int i = 0; i < 15; ++i) QTest::keyClick(view.sle_2(), Qt::Key_Down);
  EXPECT_EQ(view.sle_2()->text(), QStringLiteral("1"));
  view.sle_1()->setFocus();
  QTest::keyClick(view.sle_1(), Qt::Key_Down);
  // The window has the new year at once, before the field is left.
  EXPECT_EQ(window.sle_1(), QStringLiteral("2001"));
}

TEST_F(ReportWindowViewTest, PagesCaptionsAndButtons) {
  QTabWidget* tabs = view.tab_1();
  const QStringList captions{QStringLiteral("参数设置"),   QStringLiteral("人员情况"),     QStringLiteral("工位信息"),
                             QStringLiteral("维修台次"),   QStringLiteral("实际维修时间"), QStringLiteral("工时收入"),
                             QStringLiteral("收益／成本"), QStringLiteral("备件零售额")};
  ASSERT_EQ(tabs->count(), 8);
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(tabs->tabText(i), captions[i]);
    // Tabs count from 0 and pages from 1: tab 0 is page 1, the only one enabled after opening, and
    // tab 3 is page 4.
    EXPECT_EQ(tabs->isTabEnabled(i), i == 0) << i;
  }
  const QFont font = tabs->tabBar()->font();
  // value(0) gives an empty string for an empty list, so a font without families fails the
  // comparison instead of stopping the program.
  EXPECT_EQ(font.families().value(0), QStringLiteral("宋体"));
  EXPECT_EQ(font.pointSize(), 9);
  EXPECT_FALSE(font.bold());

  // A disabled tab cannot be selected.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(3).center());
  EXPECT_EQ(tabs->currentIndex(), 0);
  for (int page = 2; page <= 8; ++page) window.setPageEnabled(page, true);
  // The same click at the same place now works, which shows that the first one failed because the
  // tab was disabled and not because it missed.
  QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(3).center());
  EXPECT_EQ(tabs->currentIndex(), 3);
  EXPECT_EQ(window.selectedPage(), 4);
  // Comparing addresses shows that the view works on the window's own forms and not on copies.
  for (int number = 1; number <= 7; ++number) EXPECT_EQ(&view.formView(number)->form(), &window.form(number));
  // The two buttons are on the parameter page, which has to be in front for the mouse clicks below
  // to reach them.
  tabs->setCurrentIndex(0);

  QStringList pressed;
  window.setCommands({[&](ReportWindow&) { pressed << QStringLiteral("cb_1"); },
                      [&](ReportWindow&) { pressed << QStringLiteral("cb_2"); }});
  EXPECT_EQ(view.cb_1()->text(), QStringLiteral("确定(&1)"));
  EXPECT_EQ(view.cb_2()->text(), QStringLiteral("上载(&2)"));
  QTest::mouseClick(view.cb_1(), Qt::LeftButton);
  QTest::mouseClick(view.cb_2(), Qt::LeftButton);
  // Alt+2 and Alt+1 as the window system delivers them, through the
  // shortcuts; a shortcut's click shows the button pressed for a moment.
  QTest::keyClick(view.windowHandle(), Qt::Key_2, Qt::AltModifier);
  // Waiting for the third entry before pressing Alt+1 keeps the order of the entries fixed.
  EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 3; }));
  QTest::keyClick(view.windowHandle(), Qt::Key_1, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&] { return pressed.size() == 4; }));
  EXPECT_EQ(pressed, (QStringList{QStringLiteral("cb_1"), QStringLiteral("cb_2"), QStringLiteral("cb_2"),
                                  QStringLiteral("cb_1")}));
}

class MainFrame : public ::testing::Test {
protected:
  void SetUp() override {
    // The frame's save and help commands joined to the window, as the program
    // opens it in the frame.
    frame.setReportWindowFactory([this] {
      // The factory reads commands when a window is opened, so a test can still change them before
      // that. The window is the receiver of both connections, so Qt drops them when it is
      // destroyed and a reopened window does not get a save twice.
      return ReportWindowView::open(host, *database.sqlca, services, commands, [this](ReportWindow& window) {
        QObject::connect(&frame, &QtMainWindow::ue_update, &window, &ReportWindow::ue_update);
        QObject::connect(&frame, &QtMainWindow::ue_help, &window, &ReportWindow::ue_help);
      });
    });
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(frame.windowHandle(), key, modifiers);
  }
  // qobject_cast passes null through, so this gives null while no report window is open.
  ReportWindowView* sheet() { return qobject_cast<ReportWindowView*>(frame.reportWindow()); }

  EmptyDatabase database;
  HostValues host = hostOf2003May();
  // host has to be declared before frame, which takes its title, and frame before services, which
  // is built on it.
  QtMainWindow frame{host.gs_title};
  QtHost services{frame};
  QStringList saves;
  ReportWindow::Commands commands{{}, {}, [this](ReportWindow&) { saves << QStringLiteral("save"); }, {}};
};

TEST_F(MainFrame, OpensOneReportWindowAndRestoresItsTitleOnClosing) {
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("经销商管理系统"));
  EXPECT_FALSE(frame.saveAction()->isEnabled());
  frame.openAction()->trigger();
  ReportWindowView* first = sheet();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->stateLine()->text().contains(QStringLiteral("尚未载入月报")))
      << first->stateLine()->text().toStdString();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("经销商管理系统华东区售后服务月报"));
  frame.openAction()->trigger();
  // Opening a second time must keep the existing view; the count below rules out a hidden second
  // one.
  EXPECT_EQ(sheet(), first);
  EXPECT_EQ(frame.findChildren<ReportWindowView*>().size(), 1);

  // Saving (Ctrl+S) right after opening has no effect; once a report is
  // shown it saves.
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(saves.isEmpty());
  // No report is loaded here: a change of ii_fs from 10 to 0 is enough to let Ctrl+S through.
  first->window().values().ii_fs = 0;
  press(Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saves.size(), 1);

  press(Qt::Key_F1);
  ASSERT_NE(services.helpWindow(), nullptr);
  EXPECT_TRUE(services.helpWindow()->isVisible());

  // A QPointer turns null when its object is destroyed, so it can be asked after the view is gone,
  // which the plain pointer first cannot.
  QPointer<ReportWindowView> closing = first;
  frame.closeAction()->trigger();
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("经销商管理系统"));
  EXPECT_EQ(frame.reportWindow(), nullptr);
  EXPECT_FALSE(frame.saveAction()->isEnabled());
  // The frame lets go of the view at once, but the view itself is deleted later. Without an event
  // loop running, the pending deletion has to be carried out by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(closing.isNull());
}

TEST_F(MainFrame, ReopeningStartsAgainWithNothingLoaded) {
  frame.openReportWindow();
  // This reference is good only until closeReportWindow; the values of the new window have to be
  // read through after.
  ReportWindow& before = sheet()->window();
  for (int page = 2; page <= 8; ++page) before.setPageEnabled(page, true);
  before.values().ii_fs = 1;
  before.values().ii_zs = 42;
  frame.closeReportWindow();
  frame.openReportWindow();
  ReportWindow& after = sheet()->window();
  EXPECT_TRUE(after.values().ii_fs.sameAs(10));
  EXPECT_TRUE(after.values().ii_zs.sameAs(0));
  for (int page = 2; page <= 8; ++page) EXPECT_FALSE(sheet()->tab_1()->isTabEnabled(page - 1)) << page;
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("经销商管理系统华东区售后服务月报"));
}

// The click handler of cb_1 is still running when the window closes. The view and its button have
// to outlive that call, so the deletion must wait until control is back in the event loop.
TEST_F(MainFrame, ACommandMayCloseTheWindowFromItsOwnHandler) {
  commands.generate = [](ReportWindow& window) { window.close(); };
  frame.openReportWindow();
  QPointer<ReportWindowView> view = sheet();
  QTest::mouseClick(view->cb_1(), Qt::LeftButton);
  EXPECT_EQ(frame.reportWindow(), nullptr);
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("经销商管理系统"));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(view.isNull());
  // Opening again works although generate still closes the window, because the command runs only
  // on a click.
  frame.openReportWindow();
  EXPECT_NE(sheet(), nullptr);
}

}  // namespace
}  // namespace xl
