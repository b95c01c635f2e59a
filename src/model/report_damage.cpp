#include "model/report_damage.h"

#include "model/schema.h"

#include <QMutex>
#include <QSet>
#include <QStringList>

namespace xl {

namespace {

std::optional<DamageCheck> checkTables(SqlConnection& db, const std::vector<const TableDefinition*>& definitions) {
  QStringList tables;
  for (const TableDefinition* table : definitions) tables << table->name;
  return checkForDamage(db, tables);
}

Status damageOf(SqlConnection& db, const std::vector<const TableDefinition*>& tables) {
  if (db.dialect() != Dialect::Sqlite) return {};
  const std::optional<DamageCheck> check = checkTables(db, tables);
  if (!check) return Failure{QStringLiteral("无法检查数据库文件：%1").arg(db.lastError())};
  if (check->findings.empty()) return {};
  return Failure{QStringLiteral("数据库文件已损坏：%1").arg(check->findings.front().text)};
}

}  // namespace

std::optional<DamageCheck> checkModuleTables(SqlConnection& db) { return checkTables(db, schemaTables()); }

Status storedReportDamage(SqlConnection& db) { return damageOf(db, reportTables()); }

Status generationDamage(SqlConnection& db) {
  static QMutex mutex;
  static QSet<QString> wholeFiles;
  if (db.dialect() != Dialect::Sqlite) return {};
  {
    const QMutexLocker lock(&mutex);
    if (wholeFiles.contains(db.target())) return {};
  }
  Status damage = damageOf(db, schemaTables());
  if (damage) {
    const QMutexLocker lock(&mutex);
    wholeFiles.insert(db.target());
  }
  return damage;
}

}  // namespace xl
