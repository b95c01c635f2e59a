#include "app/command.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

void printUsage() {
  QTextStream err(stderr);
  err << "usage: xl314 [COMMAND] [OPTIONS]\n\n"
      << "Without a command the program opens the main frame with the report window.\n\n"
      << "Commands:\n";
  for (const xl::Command& c : xl::commands())
    err << "  " << QString::fromLatin1(c.name).leftJustified(14) << QString::fromUtf8(c.summary) << '\n';
  err << "\n'xl314 COMMAND --help' lists a command's options.\n";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication::setOrganizationName(QStringLiteral("xl314"));
  QCoreApplication::setApplicationName(QStringLiteral("xl314"));

  QString name = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (name == u"help" || name == u"--help" || name == u"-h") {
    printUsage();
    return 0;
  }
  // Options without a command belong to the GUI.
  if (name.isEmpty() || name.startsWith(u'-')) name = QStringLiteral("gui");

  const xl::Command* command = nullptr;
  for (const xl::Command& c : xl::commands())
    if (name == QString::fromLatin1(c.name)) command = &c;
  if (!command) {
    std::fprintf(stderr, "xl314: unknown command '%s'\n", qPrintable(name));
    printUsage();
    return 2;
  }

  // A command that draws into files, not on a screen, draws offscreen when
  // there is no display.
  if (command->needsWidgets && name != u"gui" && qEnvironmentVariableIsEmpty("DISPLAY") &&
      qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");

  std::unique_ptr<QCoreApplication> app;
  if (command->needsWidgets)
    app = std::make_unique<QApplication>(argc, argv);
  else
    app = std::make_unique<QCoreApplication>(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("xl314"));
  QCoreApplication::setApplicationName(QStringLiteral("xl314"));

  QStringList arguments = QCoreApplication::arguments();
  if (arguments.size() < 2 || arguments[1] != QString::fromLatin1(command->name))
    arguments.insert(1, QString::fromLatin1(command->name));
  return command->run(arguments);
}
