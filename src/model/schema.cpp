#include "model/schema.h"

#include "model/filters.h"
#include "model/report_tables.h"
#include "model/source_tables.h"
#include "platform/transaction_guard.h"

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

// The expressions of orderShapeKeys() together, on dxl013.
QString orderShapeStatisticsSql() {
  QStringList keys;
  for (const SqlFragment& key : orderShapeKeys(QStringLiteral("dxl013"))) {
    Q_ASSERT_X(key.params.empty(), "orderShapeStatisticsSql", "a shape key binds nothing");
    keys << u'(' + key.text + u')';
  }
  return QStringLiteral("CREATE STATISTICS dxl013_order_shape (ndistinct) ON %1 FROM dxl013").arg(keys.join(u", "));
}

bool createSchema(SqlConnection& db, QString* error) {
  // Inside the caller's open transaction the tables become part of it: the
  // caller commits them with its own rows, or rolls everything back.
  const bool ownTransaction = !db.inTransaction();
  if (ownTransaction && !db.begin()) {
    if (error) *error = db.lastError();
    return false;
  }
  // A failure rolls back the open transaction, the caller's one included.
  TransactionGuard transaction(db);
  auto run = [&](const QString& sql) {
    if (db.execute(sql) >= 0) return true;
    if (error) *error = db.lastError();
    return false;
  };
  for (const TableDefinition* table : schemaTables()) {
    if (!run(createTableSql(db, *table))) return false;
    for (const TableIndex& index : table->indexes)
      if (!run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, table->name, index.columns.join(u", "))))
        return false;
  }
  if (db.dialect() == Dialect::Postgres && !run(orderShapeStatisticsSql())) return false;
  if (!run(stockedPartsViewSql())) return false;
  if (!ownTransaction) {
    transaction.release();
    return true;
  }
  if (!transaction.commit()) {
    if (error) *error = transaction.commitError();
    return false;
  }
  return true;
}

bool hasSchema(SqlConnection& db, QString* missing) {
  // The names of the columns of a table or view, from the catalogue; none
  // when it is not there.
  const QString columnsSql =
      db.dialect() == Dialect::Postgres
          ? QStringLiteral(
                "SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(?) AND attnum > 0 "
                "AND NOT attisdropped")
          : QStringLiteral("SELECT name FROM pragma_table_info(?)");
  struct Expected {
    QString name;
    QStringList columns;
  };
  std::vector<Expected> expected;
  for (const TableDefinition* table : schemaTables()) {
    QStringList columns;
    for (const TableColumn& c : table->columns) columns << c.name;
    expected.push_back({table->name, columns});
  }
  expected.push_back({QStringLiteral("v_xl314"), {QStringLiteral("cgsh"), QStringLiteral("cbjbh")}});

  QStringList problems;
  for (const Expected& e : expected) {
    const auto rows = db.selectRows(columnsSql, {e.name});
    // A catalogue that cannot be read (a lock, a damaged file) misses
    // nothing: its failure is the answer.
    if (!rows) {
      if (missing) *missing = db.lastError();
      return false;
    }
    if (rows->empty()) {
      problems << QStringLiteral("缺少表 %1").arg(e.name);
      continue;
    }
    QStringList present;
    for (const auto& row : *rows) present << row.at(0).toString().toLower();
    for (const QString& column : e.columns)
      if (!present.contains(column)) problems << QStringLiteral("%1 缺少列 %2").arg(e.name, column);
  }
  if (missing) *missing = problems.join(QStringLiteral("；"));
  return problems.isEmpty();
}

}  // namespace xl
