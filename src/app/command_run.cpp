#include "app/command_run.h"

#include "app/command.h"
#include "app/session.h"
#include "host/command_line.h"
#include "platform/visible_text.h"

#include <QApplication>
#include <QRegularExpression>

namespace xl {

namespace {

const QString kHelp = QStringLiteral("help");

// Qt's English parse errors in the program's words.
QString parseErrorText(const QCommandLineParser& parser, const QStringList& arguments) {
  // The option as the user typed it, dashes and all.
  auto typed = [&](const QString& name) {
    for (const QString& argument : arguments)
      if (argument.startsWith(u'-') && argument.section(u'=', 0, 0).endsWith(name)) return argument.section(u'=', 0, 0);
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
  };
  const QStringList unknown = parser.unknownOptionNames();
  if (!unknown.isEmpty()) {
    QStringList names;
    for (const QString& name : unknown) names.push_back(typed(name));
    return QStringLiteral("未知选项：%1").arg(names.join(QStringLiteral("，")));
  }
  static const QRegularExpression quoted(QStringLiteral("'([^']*)'"));
  const QString english = parser.errorText();
  const QString option = quoted.match(english).captured(1);
  if (english.startsWith(u"Missing value")) return QStringLiteral("选项缺少值：%1").arg(option);
  if (english.startsWith(u"Unexpected value")) return QStringLiteral("选项不带值：%1").arg(option);
  return QStringLiteral("选项有误：%1").arg(english);
}

}  // namespace

CommandRun::CommandRun(const QStringList& arguments, const QString& description)
    : arguments_(arguments), command_(arguments.value(1)), out_(stdout), err_(stderr) {
  parser_.setApplicationDescription(description);
  parser_.addOption(QCommandLineOption({QStringLiteral("h"), kHelp}, QStringLiteral("显示本帮助")));
  addHostOptions(parser_);
  addConsoleVerbosityOptions(parser_);
}

// The widgets of the command are gone by now; its application goes last.
CommandRun::~CommandRun() = default;

std::optional<int> CommandRun::parse() {
  QStringList parsed = arguments_;
  parsed.removeAt(1);  // the command's own name
  if (!parser_.parse(parsed)) return refuse(parseErrorText(parser_, parsed));
  if (parser_.isSet(kHelp)) {
    // Qt's usage line names the program only; the command belongs in it.
    QString help = parser_.helpText();
    const qsizetype options = help.indexOf(QStringLiteral(" [options]"));
    if (options >= 0 && command_ != u"gui") help.insert(options, u' ' + command_);
    static const QRegularExpression usage(QStringLiteral("^Usage: \\S+"));
    help.replace(usage, QStringLiteral("用法：xl314"));
    help.replace(QStringLiteral(" [options]"), QStringLiteral(" [选项]"));
    help.replace(QStringLiteral("\nOptions:\n"), QStringLiteral("\n选项：\n"));
    out_ << help;
    return 0;
  }
  if (const Status valid = checkHostOptions(hostOptionsFrom(parser_)); !valid) return refuse(valid.message());
  const Result<ConsoleVerbosity> verbosity = consoleVerbosityFrom(parser_);
  if (!verbosity) return refuse(verbosity.message());
  verbosity_ = *verbosity;
  if (!parser_.positionalArguments().isEmpty())
    return refuse(QStringLiteral("多余的参数：%1").arg(parser_.positionalArguments().join(u' ')));
  const Command* command = findCommand(command_);
  if (command && command->needsWidgets) {
    if (const Status started = startWidgetApplication(command_ == u"gui", application_); !started)
      return fail(started.message());
  }
  return std::nullopt;
}

namespace {

// A message's lines with every control character in them shown escaped.
QString shownMessage(const QString& message) {
  QStringList lines = message.split(u'\n');
  for (QString& line : lines) line = visibleText(line);
  return lines.join(u'\n');
}

}  // namespace

int CommandRun::refuse(const QString& message) {
  err_ << "xl314 " << command_ << ": " << shownMessage(message) << Qt::endl;
  return 2;
}

int CommandRun::fail(const QString& message) {
  // A run without a database is bad usage, whichever command opened the session.
  if (message == noDatabaseNamedMessage()) return refuse(message);
  err_ << "xl314 " << command_ << ": " << shownMessage(message) << Qt::endl;
  return 1;
}

}  // namespace xl
