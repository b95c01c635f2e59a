#include "model/report_damage.h"

#include "model/schema.h"

#include <QMutex>
#include <QSet>
#include <QStringList>

namespace xl {

std::optional<DamageCheck> checkReportTables(SqlConnection& db) {
  QStringList tables;
  for (const TableDefinition* table : schemaTables()) tables << table->name;
  return checkForDamage(db, tables);
}

Status reportDamage(SqlConnection& db) {
  if (db.dialect() != Dialect::Sqlite) return {};
  const std::optional<DamageCheck> check = checkReportTables(db);
  if (!check) return Failure{QStringLiteral("无法检查数据库文件：%1").arg(db.lastError())};
  if (check->findings.empty()) return {};
  return Failure{QStringLiteral("数据库文件已损坏：%1").arg(check->findings.front().text)};
}

Status generationDamage(SqlConnection& db) {
  static QMutex mutex;
  static QSet<QString> wholeFiles;
  if (db.dialect() != Dialect::Sqlite) return {};
  {
    const QMutexLocker lock(&mutex);
    if (wholeFiles.contains(db.target())) return {};
  }
  Status damage = reportDamage(db);
  if (damage) {
    const QMutexLocker lock(&mutex);
    wholeFiles.insert(db.target());
  }
  return damage;
}

}  // namespace xl
