#pragma once

#include <QStringList>
#include <vector>

namespace xl {

// A subcommand of the xl314 program. Each lives in a file of its own and
// registers itself with a static CommandRegistration.
struct Command {
  const char* name;
  const char* summary;
  bool needsWidgets;                          // runs under a QApplication
  int (*run)(const QStringList& arguments);  // arguments[0] is the program, [1] the command
};

const std::vector<Command>& commands();

struct CommandRegistration {
  explicit CommandRegistration(const Command& command);
};

}  // namespace xl
