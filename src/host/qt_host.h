#pragma once

#include "host/host.h"
#include "host/qt_help_window.h"
#include "host/upload_writer.h"

#include <QObject>
#include <QPointer>

namespace xl {

class QtMainWindow;

// The host services with real dialogs, over the main frame w_main.
class QtHost : public QObject, public Host {
  Q_OBJECT
public:
  // f_szyb hands the upload to `uploadWriter`; without one it writes nothing.
  explicit QtHost(QtMainWindow& frame, UploadWriter uploadWriter = {});

  int messageBox(const QString& title, const QString& text, Buttons buttons = Buttons::Ok, int defaultButton = 1,
                 const QString& detail = QString()) override;
  int openPreGenerationDialog() override;
  int f_szyb(const QString& directory, const PageForm& record, int reportType) override;
  int f_open_help(int topic) override;
  void setMainTitle(const QString& title) override;
  QString mainTitle() const override;
  // The busy pointer lasts until it is switched off or control returns to
  // the event loop, whichever comes first: a command that ends without
  // switching it off does not leave it behind.
  void setBusyPointer(bool busy) override;
  void closeReportWindow() override;
  void showStatusMessage(const QString& text) override;

  // The help viewer, once a topic has been shown.
  QtHelpWindow* helpWindow() const { return help_; }

private:
  QtMainWindow& frame_;
  UploadWriter uploadWriter_;
  QPointer<QtHelpWindow> help_;
  bool busy_ = false;
};

}  // namespace xl
