#include "model/schema.h"

#include "model/report_tables.h"
#include "model/source_tables.h"

#include <QStringList>

namespace xl {

const std::vector<const TableDefinition*>& schemaTables() {
  static const std::vector<const TableDefinition*> tables = [] {
    std::vector<const TableDefinition*> list{&stationProfileTable(), &monthlyRecordTable(), &modelListTable()};
    for (const TableDefinition& t : sourceTables()) list.push_back(&t);
    return list;
  }();
  return tables;
}

namespace {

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
  for (const TableDefinition* table : schemaTables()) {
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
  QStringList problems;
  // Whether `columns` of `from` can be read.
  auto readable = [&db](const QString& columns, const QString& from) {
    return db.selectRow(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(columns, from)).has_value() ||
           db.sqlStatus() != SqlConnection::kError;
  };
  for (const TableDefinition* table : schemaTables()) {
    QStringList columns;
    for (const TableColumn& c : table->columns) columns << c.name;
    if (readable(columns.join(u", "), table->name)) continue;
    // A database that cannot be read at all (locked, damaged) misses nothing:
    // its failure is the answer.
    const QString failure = db.lastError();
    if (!db.selectRow(QStringLiteral("SELECT 1"))) {
      if (missing) *missing = failure;
      return false;
    }
    if (!readable(QStringLiteral("1"), table->name)) {
      problems << QStringLiteral("缺少表 %1").arg(table->name);
      continue;
    }
    for (const QString& column : columns)
      if (!readable(column, table->name)) problems << QStringLiteral("%1 缺少列 %2").arg(table->name, column);
  }
  if (!readable(QStringLiteral("cgsh, cbjbh"), QStringLiteral("v_xl314")))
    problems << QStringLiteral("缺少视图 v_xl314");
  if (missing) *missing = problems.join(QStringLiteral("；"));
  return problems.isEmpty();
}

}  // namespace xl
