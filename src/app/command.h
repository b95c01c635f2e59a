#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QApplication;

namespace xl {

// A subcommand of the xl314 program. Each lives in a file of its own;
// commands() lists them all.
struct Command {
  const char* name;
  const char* summary;
  bool needsWidgets;                         // runs under a QApplication
  int (*run)(const QStringList& arguments);  // arguments[0] is the program, [1] the command
};

const std::vector<Command>& commands();
// The command of that name; null when there is none.
const Command* findCommand(const QString& name);

// The program's own argc and argv, kept for the QApplication that a command
// that draws starts after reading its options.
void setProgramArguments(int& argc, char** argv);
// Starts the QApplication of a command that draws into `application`,
// unless one runs already (then `application` stays empty). A command that
// draws into files draws offscreen when there is no display; one that draws
// on the screen fails there, naming what is missing.
Status startWidgetApplication(bool onScreen, std::unique_ptr<QApplication>& application);

}  // namespace xl
