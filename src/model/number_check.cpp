#include "model/number_check.h"

#include "engine/read_workers.h"
#include "model/schema.h"

#include <QStringList>

#include <algorithm>

namespace xl {

namespace {

bool isWholeNumber(SqlType type) { return type == SqlType::Integer || type == SqlType::Number; }
bool isNumber(SqlType type) { return type != SqlType::Text && type != SqlType::DateTime; }

// The test that a column's value cannot be a figure, in PostgreSQL's terms.
// It enforces its types: only a floating-point column holds an infinity or
// NaN, a numeric one NaN.
QString unreadableOnPostgres(const TableColumn& column) {
  const QString& c = column.name;
  if (column.type == SqlType::Number)
    return QStringLiteral("(%1 IN ('Infinity', '-Infinity', 'NaN') OR abs(%1) >= 9.2233720368547758e18)").arg(c);
  if (column.type == SqlType::Decimal) return QStringLiteral("%1 = 'NaN'").arg(c);
  return QString();
}

// The test of a row's number columns `checked`, in the database's terms.
// On SQLite one call tests the row's columns (xl_unreadable_number,
// platform/sqlite_number_check.h): texts and blobs, and whole numbers
// beyond 64 bits or infinite decimals.
QString unreadableRow(const SqlConnection& db, const std::vector<const TableColumn*>& checked) {
  QStringList tests;
  if (db.dialect() == Dialect::Postgres) {
    for (const TableColumn* column : checked) tests << unreadableOnPostgres(*column);
    return tests.join(u" OR ");
  }
  // SQLite takes at most 127 arguments to a function: a wide table is
  // tested in parts.
  constexpr size_t kValuesPerCall = 100;
  for (size_t first = 0; first < checked.size(); first += kValuesPerCall) {
    QString kinds;
    QStringList values;
    for (size_t i = first; i < std::min(checked.size(), first + kValuesPerCall); ++i) {
      kinds += isWholeNumber(checked[i]->type) ? u'w' : u'd';
      values << checked[i]->name;
    }
    tests << QStringLiteral("xl_unreadable_number('%1', %2) = 1").arg(kinds, values.join(u", "));
  }
  return tests.join(u" OR ");
}

// Whether the report reads `value` of `column`, by the rules it reads with.
bool readable(const QVariant& value, const TableColumn& column) {
  const std::optional<Decimal> number = numberFromSql(value);
  return number && (!isWholeNumber(column.type) || number->fitsInt());
}

// The condition that a row of `table` is the station's: its own station
// column, or that of its document, so that a line table is read by the
// station's documents rather than whole; empty for the tables shared by
// every station (the models).
SqlFragment stationRows(const TableDefinition& table, const QString& station) {
  if (table.column(QStringLiteral("cgsh"))) return SqlFragment("cgsh = ?", {Value(station)});
  if (const std::optional<StationDocument>& d = table.document)
    return SqlFragment(QStringLiteral("%1 IN (SELECT %2 FROM %3 WHERE cgsh = ?)").arg(d->key, d->tableKey, d->table),
                       {Value(station)});
  return {};
}

// The number columns of `table` that can hold a value the report cannot
// read on `dialect`. Only the columns the report requires: the optional
// ones may be missing, and no figure comes from them.
std::vector<const TableColumn*> checkedColumns(const TableDefinition& table, Dialect dialect) {
  std::vector<const TableColumn*> checked;
  for (const TableColumn& column : table.columns)
    if (!column.optional && isNumber(column.type) &&
        (dialect == Dialect::Sqlite || !unreadableOnPostgres(column).isEmpty()))
      checked.push_back(&column);
  return checked;
}

// The first value of `table` in the rows of `rows` (a condition; empty for
// every row) that the report cannot read, or the database's failure; done
// when there is none. The row is named by its key's required columns.
Status unreadableNumberIn(SqlConnection& db, const TableDefinition& table, const SqlFragment& rows) {
  const std::vector<const TableColumn*> checked = checkedColumns(table, db.dialect());
  if (checked.empty()) return {};
  QStringList keyColumns;
  for (const QString& name : table.primaryKey)
    if (!table.column(name)->optional) keyColumns << name;
  QStringList selected = keyColumns;
  for (const TableColumn* column : checked) selected << column->name;
  // The statement's test takes a text that reads as a number too (a
  // column declared as text): every row it takes is read on, to the first
  // value the report cannot read.
  const SqlFragment sql =
      SqlFragment(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(selected.join(u", "), table.name)) +
      (rows.isEmpty() ? SqlFragment() : rows + " AND ") + SqlFragment(u'(' + unreadableRow(db, checked) + u')');
  const std::optional<std::vector<std::vector<QVariant>>> found = db.selectRows(sql.text, sql.params);
  if (!found) return Failure{db.lastError()};
  for (const std::vector<QVariant>& row : *found) {
    for (size_t i = 0; i < checked.size(); ++i) {
      const QVariant& value = row.at(static_cast<size_t>(keyColumns.size()) + i);
      if (readable(value, *checked[i])) continue;
      QStringList key;
      for (qsizetype k = 0; k < keyColumns.size(); ++k)
        key << QStringLiteral("%1 = %2").arg(keyColumns[k], row.at(static_cast<size_t>(k)).toString());
      return Failure{QStringLiteral("表 %1 中 %2 的行，列 %3 的值 \"%4\" %5")
                         .arg(table.name, key.join(QStringLiteral("，")), checked[i]->name, value.toString(),
                              numberFromSql(value) ? QStringLiteral("超出整数范围") : QStringLiteral("不是数字"))};
    }
  }
  return {};
}

const TableDefinition& schemaTable(const QString& name) {
  for (const TableDefinition* table : schemaTables())
    if (table->name == name) return *table;
  Q_UNREACHABLE();
}

}  // namespace

Status findUnreadableNumber(SqlConnection& db, const QString& station,
                            const std::vector<const TableDefinition*>& tables) {
  // The tables in turns on the read's connections, at the same time where
  // it has workers; the first table's finding in the given order counts.
  std::vector<Status> found(tables.size());
  std::vector<ReadWorkers::Task> turns;
  const size_t connections = ReadWorkers::connectionsOf(db);
  for (size_t turn = 0; turn < connections; ++turn)
    turns.push_back([&, turn](SqlConnection& on) {
      for (size_t t = turn; t < tables.size(); t += connections)
        found[t] = unreadableNumberIn(on, *tables[t], stationRows(*tables[t], station));
    });
  ReadWorkers::runTogether(db, turns);
  for (const Status& finding : found)
    if (!finding) return finding;
  return {};
}

NumberChecks numberChecks(Dialect dialect, const QString& table, const QString& alias) {
  const TableDefinition& definition = schemaTable(table);
  NumberChecks checks{table, alias, {}, [&definition](SqlConnection& db, const SqlFragment& row) {
                        return unreadableNumberIn(db, definition, row);
                      }};
  for (const TableColumn* column : checkedColumns(definition, dialect))
    checks.columns.push_back({column->name, isWholeNumber(column->type) ? NumberKind::Whole : NumberKind::Decimal});
  return checks;
}

}  // namespace xl
