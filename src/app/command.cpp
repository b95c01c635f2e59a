#include "app/command.h"

namespace xl {

namespace {
std::vector<Command>& registry() {
  static std::vector<Command> list;
  return list;
}
}  // namespace

const std::vector<Command>& commands() { return registry(); }

CommandRegistration::CommandRegistration(const Command& command) { registry().push_back(command); }

}  // namespace xl
