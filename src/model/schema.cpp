/*
 * Turns the table declarations into CREATE statements and checks a database's catalogue against
 * what the report requires. createSchema() walks schemaTables(), makes each table and then its
 * indexes, and ends with the order statistics on PostgreSQL and the view of stocked parts. The
 * table lists are built on first use and hold pointers to definitions owned elsewhere; the two
 * wider lists start from reportTables().
 */
#include "model/schema.h"

#include "model/database_catalogue.h"
#include "model/filters.h"
#include "model/report_tables.h"
#include "model/source_tables.h"
#include "platform/transaction_guard.h"

#include <QStringList>

namespace xl {

const std::vector<const TableDefinition*>& reportTables() {
  static const std::vector<const TableDefinition*> tables{&stationProfileTable(), &monthlyRecordTable(),
                                                          &modelListTable()};
  return tables;
}

const std::vector<const TableDefinition*>& smallTables() {
  static const std::vector<const TableDefinition*> tables = [] {
    std::vector<const TableDefinition*> list = reportTables();
    // Bound by reference because the list keeps the address of the element inside the static
    // vector; a copy made by the loop would leave a dangling pointer.
    for (const TableDefinition& t : sourceTables())
      if (t.name == u"dxl018" || t.name == u"dbj013" || t.name == u"dxl002") list.push_back(&t);
    return list;
  }();
  return tables;
}

const std::vector<const TableDefinition*>& schemaTables() {
  static const std::vector<const TableDefinition*> tables = [] {
    std::vector<const TableDefinition*> list = reportTables();
    for (const TableDefinition& t : sourceTables()) list.push_back(&t);
    return list;
  }();
  return tables;
}

namespace {

// With the required columns only, a key over an optional column goes with
// it, and the key's leading required columns become an index instead.
QString createTableSql(const SqlConnection& db, const TableDefinition& table, SchemaColumns form) {
  QStringList parts;
  for (const TableColumn& c : table.columns)
    if (form == SchemaColumns::All || !c.optional) parts << c.name + u' ' + db.typeName(c.type, c.scaleOrLength);
  // The key of dxl014 is (nsxh, nxh) and nxh is optional, so the required form creates that table
  // without a PRIMARY KEY clause.
  if (!table.primaryKey.isEmpty() && (form == SchemaColumns::All || table.keyIsRequired()))
    parts << QStringLiteral("PRIMARY KEY (%1)").arg(table.primaryKey.join(u", "));
  return QStringLiteral("CREATE TABLE %1 (%2)").arg(table.name, parts.join(u", "));
}

std::vector<TableIndex> indexesOf(const TableDefinition& table, SchemaColumns form) {
  std::vector<TableIndex> indexes = table.indexes;
  if (form == SchemaColumns::All || table.keyIsRequired()) return indexes;
  QStringList leading;
  for (const QString& name : table.primaryKey) {
    // Stops at the first optional column, so the index stays a true prefix of the key: dbj030 gets
    // dbj030_key on cgsh alone, while dbj022, whose key starts with an optional column, gets none.
    if (table.column(name)->optional) break;
    leading << name;
  }
  if (!leading.isEmpty()) indexes.push_back({table.name + QStringLiteral("_key"), leading});
  return indexes;
}

}  // namespace

// The expressions of orderShapeKeys() together, on dxl013.
QString orderShapeStatisticsSql() {
  QStringList keys;
  for (const SqlFragment& key : orderShapeKeys(QStringLiteral("dxl013"))) {
    Q_ASSERT_X(key.params.empty(), "orderShapeStatisticsSql", "a shape key binds nothing");
    // PostgreSQL wants a general expression in this statement enclosed in parentheses.
    keys << u'(' + key.text + u')';
  }
  return QStringLiteral("CREATE STATISTICS dxl013_order_shape (ndistinct) ON %1 FROM dxl013").arg(keys.join(u", "));
}

Status createSchema(SqlConnection& db, SchemaColumns form) {
  // Inside the caller's open transaction the tables become part of it: the
  // caller commits them with its own rows, or rolls everything back.
  const bool ownTransaction = !db.inTransaction();
  if (ownTransaction && !db.begin()) return Failure{db.lastError()};
  // A failure rolls back the open transaction, the caller's one included.
  TransactionGuard transaction(db);
  auto run = [&](const QString& sql) { return db.execute(sql) >= 0; };
  for (const TableDefinition* table : schemaTables()) {
    // The error text is read while the return value is built, before the guard's destructor runs
    // on leaving the function.
    if (!run(createTableSql(db, *table, form))) return Failure{db.lastError()};
    for (const TableIndex& index : indexesOf(*table, form))
      if (!run(QStringLiteral("CREATE INDEX %1 ON %2 (%3)").arg(index.name, table->name, index.columns.join(u", "))))
        return Failure{db.lastError()};
  }
  // The statistics and the view name dxl013 and dbj030, so both statements come after the loop
  // that creates the tables.
  if (db.dialect() == Dialect::Postgres && !run(orderShapeStatisticsSql())) return Failure{db.lastError()};
  if (!run(stockedPartsViewSql(form))) return Failure{db.lastError()};
  if (!ownTransaction) {
    // Takes the transaction out of the guard's hands, so that leaving the function does not undo
    // the tables the caller has yet to commit.
    transaction.release();
    return {};
  }
  return transaction.commit();
}

Status hasSchema(SqlConnection& db) {
  const Result<DatabaseCatalogue> catalogue = DatabaseCatalogue::read(db);
  // An unreadable catalogue is returned as its own failure, apart from the list of missing tables
  // and columns.
  if (!catalogue) return catalogue.error();
  const QStringList problems = catalogue->missingRequired();
  if (!problems.isEmpty()) return Failure{problems.join(QStringLiteral("；"))};
  return {};
}

}  // namespace xl
