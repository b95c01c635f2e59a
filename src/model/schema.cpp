#include "model/schema.h"

#include "model/report_tables.h"
#include "model/source_tables.h"

#include <QStringList>

namespace xl {

namespace {

std::vector<const TableDefinition*> allTables() {
  std::vector<const TableDefinition*> tables{&stationProfileTable(), &monthlyRecordTable(), &modelListTable()};
  for (const TableDefinition& t : sourceTables()) tables.push_back(&t);
  return tables;
}

QString createTableSql(const SqlConnection& db, const TableDefinition& table) {
  QStringList parts;
  for (const TableColumn& c : table.columns) parts << c.name + u' ' + db.typeName(c.type, c.scaleOrLength);
  if (!table.primaryKey.isEmpty()) parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(u", "));
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(u", "));
}

}  // namespace

bool createSchema(SqlConnection& db, QString* error) {
  // Inside the caller's open transaction the tables become part of it: the
  // caller commits them with its own rows, or rolls everything back.
  const bool ownTransaction = !db.inTransaction();
  if (ownTransaction && !db.begin()) {
    if (error) *error = db.lastError();
    return false;
  }
  auto run = [&](const QString& sql) {
    if (db.execute(sql) >= 0) return true;
    if (error) *error = db.lastError();
    return false;
  };
  for (const TableDefinition* table : allTables()) {
    if (!run(createTableSql(db, *table))) return db.rollback(), false;
    for (const TableIndex& index : table->indexes)
      if (!run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, table->name, index.columns.join(u", "))))
        return db.rollback(), false;
  }
  if (!run(stockedPartsViewSql())) return db.rollback(), false;
  if (ownTransaction && !db.commit()) {
    if (error) *error = db.lastError();
    db.rollback();
    return false;
  }
  return true;
}

bool hasSchema(SqlConnection& db, QString* missing) {
  for (const TableDefinition* table : allTables()) {
    db.selectRow(QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(table->name));
    if (db.sqlStatus() == SqlConnection::kError) {
      if (missing) *missing = table->name;
      return false;
    }
  }
  return true;
}

}  // namespace xl
