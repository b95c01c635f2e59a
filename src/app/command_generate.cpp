#include "app/command.h"
#include "app/session.h"
#include "app/working_values_json.h"
#include "generation/statistics.h"
#include "host/command_line.h"
#include "window/station_parameters.h"

#include <QCommandLineParser>
#include <QTextStream>

namespace xl {

namespace {

// What opening the report window and a confirmed generation of the current
// month compute before the pages are filled: the station's parameters, then
// wf_get11 for the host's current period. Nothing is written.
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
  const HostValues& host = session->host;
  SqlConnection& sqlca = *session->sqlca;

  WorkingValues values;
  ReportContext context{host, sqlca, values};
  readStationParameters(context);
  values.ii_fs = 10;

  // The generate command's lookup of the current month's record.
  sqlca.selectRow(QStringLiteral("SELECT cgsh FROM dxl023 WHERE cgsh = ? AND cnf = ? AND cyf = ?"),
                  {host.gs_yhssgsh, host.gs_dqn, host.gs_dqy});
  if (sqlca.sqlStatus() == SqlConnection::kError) {
    err << "xl314 generate: " << QStringLiteral("查询月报记录失败：%1").arg(sqlca.lastError()) << '\n';
    return 1;
  }
  if (sqlca.sqlStatus() == SqlConnection::kNotFound)
    err << "xl314 generate: "
        << QStringLiteral("服务站 %1 没有 %2 年 %3 月的月报记录，月报中手工填写的数据不会读入")
               .arg(host.gs_yhssgsh, host.gs_dqn, host.gs_dqy)
        << '\n';

  values.is_dqn = host.gs_dqn;
  values.is_dqy = host.gs_dqy;
  values.ii_fs = 1;
  wf_get11(context);

  out << workingValuesJson(values);
  return 0;
}

const CommandRegistration registration({"generate", "生成当前月份的月报数据并以 JSON 输出全部工作值 (不写入数据库)",
                                        false, runGenerate});

}  // namespace

}  // namespace xl
