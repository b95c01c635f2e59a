#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <optional>

namespace xl {

// The common start of every subcommand: --help and the host options join the
// command's own options, the arguments (program, command, options) are
// parsed, and the help or a usage error is printed. Messages go to standard
// error headed by the command ("xl314 report: ...").
class CommandRun {
public:
  CommandRun(const QStringList& arguments, const QString& description);

  QCommandLineParser& parser() { return parser_; }
  QTextStream& out() { return out_; }
  QTextStream& err() { return err_; }

  // Parses after the command has added its options. Returns the exit code
  // when the run ends here: 0 after printing the help, 2 for bad usage.
  std::optional<int> parse();
  // Prints the message; 2, the exit code of bad usage.
  int refuse(const QString& message);
  // Prints the message; 1, the exit code of a failed run.
  int fail(const QString& message);

private:
  QStringList arguments_;
  QString command_;
  QCommandLineParser parser_;
  QTextStream out_;
  QTextStream err_;
};

}  // namespace xl
