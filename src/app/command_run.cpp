#include "app/command_run.h"

#include "host/command_line.h"

#include <cstdio>

namespace xl {

CommandRun::CommandRun(const QStringList& arguments, const QString& description)
    : arguments_(arguments), command_(arguments.value(1)), out_(stdout), err_(stderr) {
  parser_.setApplicationDescription(description);
  parser_.addHelpOption();
  addHostOptions(parser_);
}

std::optional<int> CommandRun::parse() {
  QStringList parsed = arguments_;
  parsed.removeAt(1);  // the command's own name
  if (!parser_.parse(parsed)) return refuse(parser_.errorText());
  if (parser_.isSet(QStringLiteral("help"))) {
    // Qt's usage line names the program only; the command belongs in it.
    QString help = parser_.helpText();
    const qsizetype options = help.indexOf(QStringLiteral(" [options]"));
    if (options >= 0 && command_ != u"gui") help.insert(options, u' ' + command_);
    out_ << help;
    return 0;
  }
  if (!parser_.positionalArguments().isEmpty())
    return refuse(QStringLiteral("多余的参数：%1").arg(parser_.positionalArguments().join(u' ')));
  return std::nullopt;
}

int CommandRun::refuse(const QString& message) {
  err_ << "xl314 " << command_ << ": " << message << Qt::endl;
  return 2;
}

int CommandRun::fail(const QString& message) {
  err_ << "xl314 " << command_ << ": " << message << Qt::endl;
  return 1;
}

}  // namespace xl
