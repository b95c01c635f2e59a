/*
 * Opens the database the options name, lets checkModuleTables look for damage and turns its answer
 * into text and an exit code, keeping a check that failed apart from one that found damage.
 */
#include "app/command_check_db.h"
#include "app/command_run.h"
#include "app/session.h"
#include "model/report_damage.h"
#include "model/schema.h"

namespace xl {

int runCheckDb(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("检查月报读写的表及其索引是否损坏"));
  if (const std::optional<int> ended = run.parse()) return *ended;

  Result<Session> session = openSession(run.parser());
  if (!session) return run.fail(session.message());
  const std::optional<DamageCheck> check = checkModuleTables(*session->sqlca);
  if (!check) return run.fail(QStringLiteral("无法检查数据库文件：%1").arg(session->sqlca->lastError()));
  // Without the extension nothing is examined, yet the exit code is 0 as for an undamaged
  // database; only the printed text tells the two apart.
  if (!check->available) {
    run.out() << QStringLiteral("数据库未安装 amcheck 扩展，没有可检查的内容") << '\n';
    return 0;
  }
  if (check->findings.empty()) {
    run.out() << QStringLiteral("未发现损坏：已检查 %1 张表及其索引").arg(schemaTables().size()) << '\n';
    return 0;
  }
  for (const DamageFinding& finding : check->findings)
    run.err() << QStringLiteral("数据库文件已损坏：表 %1：%2").arg(finding.table, finding.text) << '\n';
  return 1;
}

}  // namespace xl
