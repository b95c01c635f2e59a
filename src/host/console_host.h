#pragma once

#include "host/host.h"
#include "host/upload_writer.h"
#include "platform/result.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <optional>

namespace xl {

// How much of the window's conversation the console host writes: quiet
// writes only the notices (the window's refusals and failures, which end a
// headless run), normal also the status notes ("月报已保存 …"), verbose also
// every question and the pre-generation dialog with the answer given.
enum class ConsoleVerbosity { Quiet, Normal, Verbose };

// What the console host answers in place of the user, and how much of it
// it tells.
struct ConsoleAnswers {
  // The button chosen in every yes/no question (1 yes, 2 no); unset takes the
  // preselected button, as a user who only presses Enter would.
  std::optional<int> question;
  // The answer of the pre-generation dialog: 0 generate, 1 show the stored
  // report, 2 close the report window. 1 unless given: what closing the
  // dialog without choosing answers.
  int dialog = 1;
  ConsoleVerbosity verbosity = ConsoleVerbosity::Normal;
};

// Registers --answer yes|no and --dialog 0|1|2.
void addConsoleAnswerOptions(QCommandLineParser& parser);
// The answers given by those options; a failure naming the option and the
// value when one is invalid.
Result<ConsoleAnswers> consoleAnswersFrom(const QCommandLineParser& parser);

// Registers --quiet and --verbose.
void addConsoleVerbosityOptions(QCommandLineParser& parser);
// The verbosity of those options; a failure when both are given.
Result<ConsoleVerbosity> consoleVerbosityFrom(const QCommandLineParser& parser);

// The host of the command line: questions and the pre-generation dialog are
// answered from ConsoleAnswers; message boxes, status notes, questions and
// help topics are written to `messages` (standard error for the program) as
// the verbosity allows, one per line and a message's detail text on the next
// line, indented.
// There is no main frame: its title is only kept. f_szyb hands the upload to
// `uploadWriter`; without one it writes nothing.
class ConsoleHost : public Host {
public:
  ConsoleHost(ConsoleAnswers answers, QTextStream& messages, UploadWriter uploadWriter = {});

  int messageBox(const QString& title, const QString& text, Buttons buttons = Buttons::Ok, int defaultButton = 1,
                 const QString& detail = QString()) override;
  int openPreGenerationDialog() override;
  int f_szyb(const QString& directory, const PageForm& record, int reportType) override;
  int f_open_help(int topic) override;
  void setMainTitle(const QString& title) override { title_ = title; }
  QString mainTitle() const override { return title_; }
  void setBusyPointer(bool) override {}
  void closeReportWindow() override { closeRequested_ = true; }
  // Written to `messages` as a line of its own.
  void showStatusMessage(const QString& text) override;

  // Whether the module asked to close the report window.
  bool closeRequested() const { return closeRequested_; }

private:
  ConsoleAnswers answers_;
  QTextStream& messages_;
  UploadWriter uploadWriter_;
  QString title_;
  bool closeRequested_ = false;
};

}  // namespace xl
