/*
 * Drives the real Qt frame and report window with keyboard and mouse, from generating a month to
 * the upload file on disk. ModalAnswers acts on the modal dialogs from a timer, because a click
 * does not return until the dialogs it opened are closed. The fixture stores May 2003 first, the
 * test generates that month again on screen, and the upload must then write the stored figures and
 * not those on screen.
 */
#include "host/qt_host.h"
#include "host/qt_main_window.h"
#include "host/qt_pregeneration_dialog.h"
#include "support/period_typing.h"
#include "support/upload_file_reader.h"
#include "support/upload_window_fixture.h"
#include "upload/upload_writer.h"
#include "window/period_field.h"
#include "window/report_window_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <deque>
#include <functional>

namespace xl {
namespace {

// Answers the modal dialogs as they appear, one action each in order, and
// keeps the text of every message box among them.
class ModalAnswers {
public:
  explicit ModalAnswers(std::deque<std::function<void(QWidget*)>> actions) : actions_(std::move(actions)) {
    // An interval of 0 fires whenever an event loop is idle, also the one a modal dialog runs. The
    // lambda needs no context object: timer_ is the last member and so destroyed first, and no
    // timeout can reach a queue that is gone.
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start(0);
  }
  ~ModalAnswers() { EXPECT_TRUE(actions_.empty()) << actions_.size() << " dialogs did not appear"; }

  static void clickButton(QWidget* modal, const QString& text) {
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
      if (button->text() == text) return QTest::mouseClick(button, Qt::LeftButton);
    ADD_FAILURE() << "no button " << text.toStdString();
  }

  QStringList boxTexts;

private:
  void answer() {
    QWidget* modal = QApplication::activeModalWidget();
    // The timer fires many times while one dialog stays open, so a dialog already answered is
    // passed over. answered_ is a QPointer and turns null when that dialog is deleted, so a later
    // one at the same address still gets its action.
    if (!modal || modal == answered_ || actions_.empty()) return;
    answered_ = modal;
    if (auto* box = qobject_cast<QMessageBox*>(modal)) boxTexts << box->text();
    const auto act = std::move(actions_.front());
    actions_.pop_front();
    act(modal);
  }

  std::deque<std::function<void(QWidget*)>> actions_;
  QPointer<QWidget> answered_;
  QTimer timer_;
};

// The user's road in the host's main frame: generate the current month,
// (the record stored beforehand, as the save would have left it) press
// 上载(&2), and the file is in the upload folder.
class UploadRoadView : public testing::UploadWindowTest {
protected:
  void SetUp() override {
    UploadWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"nywjd", 2}, {"njdgw", 2}});
    insertRecord("2003", "05", {{"ngzr", "20.0"}, {"ngssrc", "1234.00"}, {"njd1", 7}, {"nadsb", "3.0"}});
  }
};

TEST_P(UploadRoadView, PressingUploadAfterAGenerationWritesTheStoredRecordIntoTheFolder) {
  QtMainWindow frame(host.gs_title);
  QtHost qtHost(frame, uploadWriter(host.gs_tsxx));
  frame.setReportWindowFactory(
      [&] { return ReportWindowView::open(host, db(), qtHost, testing::windowCommands(), [](ReportWindow&) {}); });
  frame.show();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  frame.openReportWindow();
  auto* view = qobject_cast<ReportWindowView*>(frame.reportWindow());
  ASSERT_NE(view, nullptr);
  const QString path = uploadPath(QStringLiteral("01_200305.txt"));

  {
    // Two dialogs take an action but only the message box leaves a text, so boxTexts holds one
    // entry below.
    ModalAnswers answers({[](QWidget* box) { ModalAnswers::clickButton(box, QStringLiteral("是(&Y)")); },
                          [](QWidget* dialog) {
                            auto* pregeneration = qobject_cast<QtPregenerationDialog*>(dialog);
                            ASSERT_NE(pregeneration, nullptr);
                            QTest::mouseClick(pregeneration->generateButton(), Qt::LeftButton);
                          }});
    testing::typeInto(view->sle_1(), QStringLiteral("2003"));
    testing::typeInto(view->sle_2(), QStringLiteral("5"));
    QTest::mouseClick(view->cb_1(), Qt::LeftButton);
    EXPECT_EQ(answers.boxTexts, QStringList{QStringLiteral("重新生成月报吗?")});
  }
  // 1 means that the month was generated anew; a stored month that is merely shown leaves ii_fs at
  // 0.
  ASSERT_TRUE(view->window().values().ii_fs.sameAs(1));
  EXPECT_FALSE(QFileInfo::exists(path));

  {
    ModalAnswers answers({[](QWidget* box) { ModalAnswers::clickButton(box, QStringLiteral("确定")); }});
    QTest::mouseClick(view->cb_2(), Qt::LeftButton);
    EXPECT_EQ(answers.boxTexts, QStringList{QStringLiteral("已生成上载文件：") + QDir::toNativeSeparators(path)});
  }
  const std::optional<testing::UploadFileContent> file = testing::readUploadFile(path);
  ASSERT_TRUE(file);
  testing::expectFieldsHoldStoredRecord(file->fields, db(), QStringLiteral("2003"), QStringLiteral("05"), 0);
  EXPECT_EQ(file->fields.value(75), QStringLiteral("1234.00"));  // ngssrc as stored, not as generated
}

XL314_DATABASE_TEST_SUITE(UploadRoadView);

}  // namespace
}  // namespace xl
