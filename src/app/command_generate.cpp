/*
 * Opens a session from the host options, has generateCurrentMonth compute the working values and
 * prints them as JSON.
 */
#include "app/command_generate.h"
#include "app/command_run.h"
#include "app/current_month_generation.h"
#include "app/session.h"
#include "window/working_values_json.h"

namespace xl {

int runGenerate(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("生成当前月份的月报数据，输出全部工作值，不写入数据库"));
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 对象输出工作值"));
  run.parser().addOption(json);
  if (const std::optional<int> ended = run.parse()) return *ended;
  // JSON is the only output there is, yet it must be asked for; leaving it out is refused before a
  // session is opened.
  if (!run.parser().isSet(json)) return run.refuse(QStringLiteral("须指定输出格式 --json"));

  Result<Session> session = openSession(run.parser());
  if (!session) return run.fail(session.message());
  const std::optional<WorkingValues> values = generateCurrentMonth(session->host, *session->sqlca, run.err());
  // No message is added here, since generateCurrentMonth was given the error stream.
  if (!values) return 1;
  run.out() << workingValuesJson(*values);
  return 0;
}

}  // namespace xl
