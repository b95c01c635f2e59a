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

QString reportDamage(SqlConnection& db) {
  if (db.dialect() != Dialect::Sqlite) return QString();
  const std::optional<DamageCheck> check = checkReportTables(db);
  if (!check) return QStringLiteral("无法检查数据库文件：%1").arg(db.lastError());
  if (check->findings.empty()) return QString();
  return QStringLiteral("数据库文件已损坏：%1").arg(check->findings.front().text);
}

QString generationDamage(SqlConnection& db) {
  static QMutex mutex;
  static QSet<QString> wholeFiles;
  if (db.dialect() != Dialect::Sqlite) return QString();
  {
    const QMutexLocker lock(&mutex);
    if (wholeFiles.contains(db.target())) return QString();
  }
  QString damage = reportDamage(db);
  if (damage.isEmpty()) {
    const QMutexLocker lock(&mutex);
    wholeFiles.insert(db.target());
  }
  return damage;
}

}  // namespace xl
