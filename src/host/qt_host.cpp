#include "host/qt_host.h"

#include "host/qt_help_window.h"
#include "host/qt_main_window.h"
#include "host/qt_pregeneration_dialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace xl {

QtHost::QtHost(QtMainWindow& frame, UploadWriter uploadWriter)
    : frame_(frame), uploadWriter_(std::move(uploadWriter)) {}

int QtHost::messageBox(const QString& title, const QString& text, Buttons buttons, int defaultButton) {
  QMessageBox box(&frame_);
  box.setWindowTitle(title);
  box.setText(text);
  if (buttons == Buttons::Ok) {
    box.setIcon(QMessageBox::Information);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    box.exec();
    return 1;
  }
  box.setIcon(QMessageBox::Question);
  QPushButton* yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
  QPushButton* no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
  box.setDefaultButton(defaultButton == 2 ? no : yes);
  box.setEscapeButton(no);
  box.exec();
  return box.clickedButton() == yes ? 1 : 2;
}

int QtHost::openPreGenerationDialog() {
  QtPregenerationDialog dialog(&frame_);
  return dialog.ask();
}

int QtHost::f_szyb(const QString& directory, const PageForm& record, int reportType) {
  return runUploadWriter(uploadWriter_, *this, directory, record, reportType);
}

int QtHost::f_open_help(int topic) {
  if (!help_) help_ = new QtHelpWindow(&frame_);
  return help_->showTopic(topic) ? 1 : -1;
}

void QtHost::setMainTitle(const QString& title) { frame_.setWindowTitle(title); }

QString QtHost::mainTitle() const { return frame_.windowTitle(); }

void QtHost::setBusyPointer(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  if (!busy) {
    QApplication::restoreOverrideCursor();
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QTimer::singleShot(0, this, [this] { setBusyPointer(false); });
}

void QtHost::closeReportWindow() { frame_.closeReportWindow(); }

}  // namespace xl
