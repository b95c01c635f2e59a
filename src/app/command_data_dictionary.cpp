/*
 * Parses the options and prints the Markdown from dataDictionaryMarkdown(), without opening a
 * database session of its own.
 */
#include "app/command_data_dictionary.h"
#include "app/command_run.h"
#include "app/data_dictionary.h"

namespace xl {

int runDataDictionary(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("以 Markdown 输出月报读写的表、列和工作值及其含义"));
  if (const std::optional<int> ended = run.parse()) return *ended;
  run.out() << dataDictionaryMarkdown();
  return 0;
}

}  // namespace xl
