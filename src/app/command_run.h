#pragma once

#include "host/console_host.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <memory>
#include <optional>

class QApplication;

namespace xl {

// The common start of every subcommand: --help and the host options join the
// command's own options, the arguments (program, command, options) are
// parsed, and the help or a usage error is printed. Messages go to standard
// error headed by the command ("xl314 report: ..."). A command that draws
// gets its QApplication here, once its options are read, so that its help
// and its usage errors need no display; the run owns it.
class CommandRun {
public:
  CommandRun(const QStringList& arguments, const QString& description);
  ~CommandRun();

  QCommandLineParser& parser() { return parser_; }
  const QString& command() const { return command_; }
  QTextStream& out() { return out_; }
  QTextStream& err() { return err_; }
  // What of the window's conversation the run writes (--quiet, --verbose).
  ConsoleVerbosity verbosity() const { return verbosity_; }

  // Parses after the command has added its options. Returns the exit code
  // when the run ends here: 0 after printing the help, 2 for bad usage.
  std::optional<int> parse();
  // Prints the message; 2, the exit code of bad usage.
  int refuse(const QString& message);
  // Prints the message; 1, the exit code of a failed run (2 for the refusal
  // of a run without a database, which is bad usage).
  int fail(const QString& message);

private:
  QStringList arguments_;
  QString command_;
  QCommandLineParser parser_;
  QTextStream out_;
  QTextStream err_;
  std::unique_ptr<QApplication> application_;
  ConsoleVerbosity verbosity_ = ConsoleVerbosity::Normal;
};

}  // namespace xl
