#include "app/command.h"
#include "app/current_month_generation.h"
#include "app/session.h"
#include "app/working_values_json.h"
#include "host/command_line.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace xl {

namespace {

// Prints the working values of a generation of the host's current month.
int runGenerate(const QStringList& arguments) {
  QTextStream out(stdout);
  QTextStream err(stderr);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("生成当前月份的月报数据，输出全部工作值，不写入数据库"));
  parser.addHelpOption();
  addHostOptions(parser);
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 对象输出工作值"));
  parser.addOption(json);

  QStringList parsed = arguments;
  parsed.removeAt(1);  // the command's own name
  if (!parser.parse(parsed)) {
    err << "xl314 generate: " << parser.errorText() << '\n';
    return 2;
  }
  if (parser.isSet(QStringLiteral("help"))) {
    out << parser.helpText();
    return 0;
  }
  if (!parser.isSet(json)) {
    err << "xl314 generate: " << QStringLiteral("须指定输出格式 --json") << '\n';
    return 2;
  }

  QString error;
  std::optional<Session> session = openSession(parser, &error);
  if (!session) {
    err << "xl314 generate: " << error << '\n';
    return 1;
  }
  const std::optional<WorkingValues> values = generateCurrentMonth(session->host, *session->sqlca, err);
  if (!values) return 1;
  out << workingValuesJson(*values);
  return 0;
}

const CommandRegistration registration({"generate", "生成当前月份的月报数据并以 JSON 输出全部工作值 (不写入数据库)",
                                        false, runGenerate});

}  // namespace

}  // namespace xl
