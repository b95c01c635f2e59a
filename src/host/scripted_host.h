#pragma once

#include "host/host.h"

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

namespace xl {

// A host for tests and scripted runs: message boxes and the pre-generation
// dialog answer from queues (1 and the preselected button when a queue is
// empty), and every call is recorded in order as one line of text.
class ScriptedHost : public Host {
public:
  std::deque<int> messageAnswers;
  std::deque<int> dialogAnswers;
  QStringList calls;
  QString title;
  bool busy = false;
  int closeRequests = 0;
  int uploads = 0;
  // Called as each message box is shown, before it is answered.
  std::function<void()> onMessageBox;

  int messageBox(const QString& title, const QString& text, Buttons buttons, int defaultButton,
                 const QString& detail) override;
  int openPreGenerationDialog() override;
  int f_szyb(const QString& directory, const PageForm& record, int reportType) override;
  int f_open_help(int topic) override;
  void setMainTitle(const QString& t) override;
  QString mainTitle() const override { return title; }
  void setBusyPointer(bool b) override;
  void closeReportWindow() override;
  void showStatusMessage(const QString& text) override;

  // The notes of the status bar so far.
  QStringList statusMessages;

  // The texts of the message boxes shown so far.
  QStringList messages() const;
};

}  // namespace xl
