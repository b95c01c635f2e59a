#include "host/qt_help_window.h"
#include "host/qt_host.h"
#include "host/qt_main_window.h"
#include "host/qt_pregeneration_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <functional>

namespace xl {
namespace {

// Runs `act` on the modal widget once the modal loop that the caller is
// about to start has shown it.
void whenModal(std::function<void(QWidget*)> act) {
  QTimer::singleShot(0, [act = std::move(act)] {
    QWidget* modal = QApplication::activeModalWidget();
    ASSERT_NE(modal, nullptr);
    act(modal);
  });
}

void pressKey(QWidget* widget, Qt::Key key) { QTest::keyClick(widget, key); }

TEST(QtPregenerationDialog, EachButtonGivesItsAnswerAndClosingGivesOne) {
  QtPregenerationDialog dialog;
  const std::pair<QPushButton*, int> buttons[] = {
      {dialog.generateButton(), 0}, {dialog.showStoredButton(), 1}, {dialog.closeWindowButton(), 2}};
  EXPECT_EQ(dialog.generateButton()->text(), QStringLiteral("生成(&G)"));
  EXPECT_EQ(dialog.showStoredButton()->text(), QStringLiteral("显示已存月报(&S)"));
  EXPECT_EQ(dialog.closeWindowButton()->text(), QStringLiteral("关闭月报窗口(&C)"));
  for (const auto& [button, answer] : buttons) {
    whenModal([button = button](QWidget*) { QTest::mouseClick(button, Qt::LeftButton); });
    EXPECT_EQ(dialog.ask(), answer);
  }
  // Each button has its accelerator.
  EXPECT_EQ(dialog.generateButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_G));
  EXPECT_EQ(dialog.showStoredButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_S));
  EXPECT_EQ(dialog.closeWindowButton()->shortcut(), QKeySequence(Qt::ALT | Qt::Key_C));
  // A generation was chosen last; closing the dialog afterwards answers 1 again.
  whenModal([](QWidget* modal) { pressKey(modal, Qt::Key_Escape); });
  EXPECT_EQ(dialog.ask(), 1);
  whenModal([](QWidget* modal) { modal->close(); });
  EXPECT_EQ(dialog.ask(), 1);
}

struct QtHostTest : ::testing::Test {
  QtMainWindow frame{QStringLiteral("经销商管理系统")};
  QtHost host{frame};
};

// Closes a message box with a key, or by clicking the button of that text.
struct BoxAction {
  Qt::Key key = Qt::Key_unknown;
  const char* button = nullptr;

  void operator()(QMessageBox* box) const {
    if (!button) return QTest::keyClick(box, key);
    for (QAbstractButton* b : box->buttons())
      if (b->text() == QString::fromUtf8(button)) return QTest::mouseClick(b, Qt::LeftButton);
    ADD_FAILURE() << "no button " << button;
    box->done(0);
  }
};

TEST_F(QtHostTest, QuestionReturnsTheChosenButtonWithTheSecondPreselected) {
  struct Case {
    BoxAction action;
    int preselected;
    int expected;
  };
  const Case cases[] = {
      {{Qt::Key_Return}, 2, 2},
      {{Qt::Key_Return}, 1, 1},
      {{Qt::Key_Escape}, 1, 2},
      {{Qt::Key_unknown, "是(&Y)"}, 2, 1},
      {{Qt::Key_unknown, "否(&N)"}, 1, 2},
  };
  for (const Case& c : cases) {
    QString shownTitle, shownText;
    whenModal([&](QWidget* modal) {
      auto* box = qobject_cast<QMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shownTitle = box->windowTitle();
      shownText = box->text();
      c.action(box);
    });
    EXPECT_EQ(
        host.messageBox(QStringLiteral("提示"), QStringLiteral("重新生成月报吗?"), Host::Buttons::YesNo, c.preselected),
        c.expected)
        << "preselected " << c.preselected;
    EXPECT_EQ(shownTitle, QStringLiteral("提示"));
    EXPECT_EQ(shownText, QStringLiteral("重新生成月报吗?"));
  }
  whenModal([](QWidget* modal) { pressKey(modal, Qt::Key_Return); });
  EXPECT_EQ(host.messageBox(QStringLiteral("提示"), QStringLiteral("尚未生成月报！")), 1);
}

// The close question: save, discard or cancel, Escape cancelling; a notice
// shows its detail text under the message; a status note goes to the frame.
TEST_F(QtHostTest, ThreeButtonQuestionDetailTextAndStatusNote) {
  const std::pair<BoxAction, int> cases[] = {
      {{Qt::Key_Return}, 1}, {{Qt::Key_Escape}, 3}, {{Qt::Key_unknown, "否(&N)"}, 2}, {{Qt::Key_unknown, "取消"}, 3}};
  for (const auto& [action, expected] : cases) {
    whenModal([&action = action](QWidget* modal) { action(qobject_cast<QMessageBox*>(modal)); });
    EXPECT_EQ(host.messageBox(QStringLiteral("提示"), QStringLiteral("月报已修改，是否保存？"),
                              Host::Buttons::YesNoCancel, 1),
              expected);
  }
  QString detail;
  whenModal([&](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    detail = box->informativeText();
    pressKey(box, Qt::Key_Return);
  });
  EXPECT_EQ(host.messageBox(QStringLiteral("提示"), QStringLiteral("第四页更新失败！"), Host::Buttons::Ok, 1,
                            QStringLiteral("CHECK constraint failed")),
            1);
  EXPECT_EQ(detail, QStringLiteral("CHECK constraint failed"));

  host.showStatusMessage(QStringLiteral("月报已保存 08:00:00"));
  EXPECT_EQ(frame.statusBar()->currentMessage(), QStringLiteral("月报已保存 08:00:00"));
}

TEST_F(QtHostTest, HelpShowsTheTopicInItsOwnWindow) {
  EXPECT_EQ(host.f_open_help(999), -1);
  EXPECT_TRUE(host.helpWindow() == nullptr || !host.helpWindow()->isVisible());
  EXPECT_EQ(host.f_open_help(116), 1);
  ASSERT_NE(host.helpWindow(), nullptr);
  EXPECT_TRUE(host.helpWindow()->isVisible());
  // The topic tells what the program does: generating, saving and uploading.
  for (const char* told : {"重新生成月报吗?", "Ctrl+S", "月报已修改，是否保存？", "上载目录", "无可上载内容！"})
    EXPECT_TRUE(host.helpWindow()->text().contains(QString::fromUtf8(told))) << told;
  QtHelpWindow* first = host.helpWindow();
  EXPECT_EQ(host.f_open_help(116), 1);
  EXPECT_EQ(host.helpWindow(), first);
  host.helpWindow()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(host.helpWindow()));
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : host.helpWindow(), Qt::Key_Escape);
  EXPECT_FALSE(host.helpWindow()->isVisible()) << "Esc closes the help window";
}

TEST_F(QtHostTest, TitleIsTheFramesAndBusyPointerEndsWithTheCommand) {
  host.setMainTitle(QStringLiteral("经销商管理系统华东区售后服务月报"));
  EXPECT_EQ(frame.windowTitle(), QStringLiteral("经销商管理系统华东区售后服务月报"));
  EXPECT_EQ(host.mainTitle(), frame.windowTitle());

  // An override cursor of someone else's stays untouched throughout.
  QApplication::setOverrideCursor(Qt::CrossCursor);
  host.setBusyPointer(true);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  host.setBusyPointer(false);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);

  // A command that ends with the pointer still busy: back in the event loop
  // the pointer is normal again, and switching it off later restores nothing more.
  host.setBusyPointer(true);
  host.setBusyPointer(true);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
  QCoreApplication::processEvents();
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  host.setBusyPointer(false);
  EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::CrossCursor);
  QApplication::restoreOverrideCursor();
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace xl
