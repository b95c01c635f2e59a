/*
 * Carries out the host's services with Qt dialogs and calls on the main frame. Dialogs take the
 * frame as parent, and the help window is made on first use and kept.
 */
#include "host/qt_host.h"

#include "host/qt_help_window.h"
#include "host/qt_main_window.h"
#include "host/qt_pregeneration_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

namespace xl {

QtHost::QtHost(QtMainWindow& frame, UploadWriter uploadWriter)
    : frame_(frame), uploadWriter_(std::move(uploadWriter)) {}

// A detail text goes into the box's informative text, under the message.
int QtHost::messageBox(const QString& title, const QString& text, Buttons buttons, int defaultButton,
                       const QString& detail) {
  QMessageBox box(&frame_);
  box.setWindowTitle(title);
  box.setText(text);
  box.setInformativeText(detail);
  if (buttons == Buttons::Ok) {
    box.setIcon(QMessageBox::Information);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
  }
  box.setIcon(QMessageBox::Question);
  QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
  QPushButton* cancel =
      buttons == Buttons::YesNoCancel ? box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole) : nullptr;
  // Buttons count from 1: yes, no, cancel. A default of 3 in a box without a cancel button falls
  // back to yes.
  box.setDefaultButton(defaultButton == 3 && cancel ? cancel : defaultButton == 2 ? no : yes);
  // Esc counts as cancel where there is one and as no otherwise, so a yes/no box left with Esc
  // returns 2.
  box.setEscapeButton(cancel ? cancel : no);
  box.exec();
  if (box.clickedButton() == yes) return 1;
  return box.clickedButton() == no ? 2 : 3;
}

int QtHost::openPreGenerationDialog() {
  QtPregenerationDialog dialog(&frame_);
  return dialog.ask();
}

int QtHost::f_szyb(const QString& directory, const PageForm& record, int reportType) {
  return runUploadWriter(uploadWriter_, *this, directory, record, reportType);
}

int QtHost::f_open_help(int topic) {
  // The QPointer turns null if the window is destroyed, and the next request then builds a new
  // one.
  if (!help_) help_ = new QtHelpWindow(&frame_);
  return help_->showTopic(topic) ? 1 : -1;
}

void QtHost::setMainTitle(const QString& title) { frame_.setWindowTitle(title); }

QString QtHost::mainTitle() const { return frame_.windowTitle(); }

void QtHost::setBusyPointer(bool busy) {
  // Qt stacks override cursors. Ignoring a repeated call keeps one push matched by one restore.
  if (busy == busy_) return;
  busy_ = busy;
  if (!busy) {
    QApplication::restoreOverrideCursor();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Fires once an event loop runs, a dialog's included. If the pointer is already off by then, the
  // test at the top makes the call do nothing.
  QTimer::singleShot(0, this, [this] { setBusyPointer(false); });
}

void QtHost::closeReportWindow() { frame_.closeReportWindow(); }

void QtHost::showStatusMessage(const QString& text) { frame_.statusBar()->showMessage(text); }

}  // namespace xl
