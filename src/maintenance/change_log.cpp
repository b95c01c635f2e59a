#include "maintenance/change_log.h"

#include <QSysInfo>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace xl {

namespace {

const QString kColumns = QStringLiteral(
    "cgsh, cnf, cyf, table_name, column_name, old_value, new_value, database_user, os_user, host_name, changed_at");

QString text(const QVariant& value) { return value.isNull() ? QString() : value.toString(); }

// The account the program runs as; the environment names it where the
// system's user database does not. Looked up once: getpwuid() hands its
// answer back in memory of its own, which saves on several threads (a
// group's jobs) would overwrite at the same time.
QString operatingSystemUser() {
  static const QString user = [] {
#ifdef Q_OS_UNIX
    if (const passwd* account = getpwuid(geteuid())) return QString::fromLocal8Bit(account->pw_name);
#endif
    return qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
  }();
  return user;
}

bool changeLogExists(SqlConnection& db) {
  return db.selectRow(QStringLiteral("SELECT count(*) FROM %1 WHERE 1 = 0").arg(changeLogTable().name)).has_value();
}

}  // namespace

const TableDefinition& changeLogTable() {
  static const TableDefinition table{
      .name = QStringLiteral("xl314_change_log"),
      .columns = {textColumn("cgsh", 2, "station code"),
                  textColumn("cnf", 4,
                             "year of the monthly record the change belongs to (the current year for "
                             "the station profile, whose figures the save copies into that record)"),
                  textColumn("cyf", 2, "month of that record, two digits"),
                  textColumn("table_name", 30, "the table the save changed: dxl022 or dxl023"),
                  textColumn("column_name", 30, "the changed column"),
                  textColumn("old_value", 40, "the value before the save, as text; NULL for NULL"),
                  textColumn("new_value", 40, "the value the save stored, as text; NULL for NULL"),
                  textColumn("database_user", 63, "the database user of the save (PostgreSQL; NULL on SQLite)"),
                  textColumn("os_user", 63, "the operating-system user of the workstation"),
                  textColumn("host_name", 255, "the workstation's host name"),
                  textColumn("changed_at", 23, "the workstation's local time of the save, yyyy-MM-dd HH:mm:ss.zzz")},
      .indexes = {{QStringLiteral("xl314_change_log_month"),
                   {QStringLiteral("cgsh"), QStringLiteral("cnf"), QStringLiteral("cyf")}}},
      .description = QStringLiteral("One row per figure that a save of the report changed, written in the save's "
                                    "transaction; the program's own table, created at the first save where "
                                    "missing")};
  return table;
}

ChangeAuthor currentAuthor(SqlConnection& db) {
  ChangeAuthor author;
  // SQLite has no users; PostgreSQL names the role the save runs as.
  if (db.dialect() == Dialect::Postgres)
    if (const auto row = db.selectRow(QStringLiteral("SELECT current_user"))) author.databaseUser = text(row->at(0));
  author.osUser = operatingSystemUser();
  author.hostName = QSysInfo::machineHostName();
  return author;
}

bool ensureChangeLog(SqlConnection& db) {
  // PostgreSQL before the save's transaction: the probe fails where the table
  // is missing, which would end the transaction, and two first saves would
  // wait on each other's new catalogue entries. SQLite inside it, under the
  // write lock the save holds: a busy database keeps the save waiting once.
  if (db.inTransaction() != (db.dialect() == Dialect::Sqlite)) return true;
  if (changeLogExists(db)) return true;
  const TableDefinition& table = changeLogTable();
  QStringList columns;
  for (const TableColumn& c : table.columns) columns << c.name + u' ' + db.typeName(c.type, c.scaleOrLength);
  if (db.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (%2)").arg(table.name, columns.join(u", "))) < 0)
    return false;
  for (const TableIndex& index : table.indexes)
    if (db.execute(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                       .arg(index.name, table.name, index.columns.join(u", "))) < 0)
      return false;
  return true;
}

bool writeChangeLog(SqlConnection& db, const std::vector<ChangeLogEntry>& entries) {
  const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                          .arg(changeLogTable().name, kColumns);
  auto nullable = [](const QString& value) { return value.isEmpty() ? Value() : Value(value); };
  for (const ChangeLogEntry& e : entries) {
    const std::vector<Value> params{e.station,
                                    e.year,
                                    e.month,
                                    e.table,
                                    e.column,
                                    nullable(e.oldValue),
                                    nullable(e.newValue),
                                    nullable(e.databaseUser),
                                    nullable(e.osUser),
                                    nullable(e.hostName),
                                    e.changedAt};
    if (db.execute(sql, params) != 1) return false;
  }
  return true;
}

std::optional<std::vector<ChangeLogEntry>> readChangeLog(SqlConnection& db, const QString& station, const QString& year,
                                                         const QString& month, const QString& column) {
  // The probe for the table fails where it is missing, which would end an
  // open PostgreSQL transaction.
  Q_ASSERT(!db.inTransaction());
  if (!changeLogExists(db)) {
    // A log that was never written is an empty history; a failing database is not.
    if (db.selectRow(QStringLiteral("SELECT 1")).has_value()) return std::vector<ChangeLogEntry>{};
    return std::nullopt;
  }
  QString sql =
      QStringLiteral("SELECT %1 FROM %2 WHERE cgsh = ? AND cnf = ? AND cyf = ?").arg(kColumns, changeLogTable().name);
  std::vector<Value> params{station, year, month};
  if (!column.isEmpty()) {
    sql += QStringLiteral(" AND column_name = ?");
    params.push_back(column);
  }
  // The figures of one save share its time.
  const auto rows = db.selectRows(sql + QStringLiteral(" ORDER BY changed_at DESC"), params);
  if (!rows) return std::nullopt;
  std::vector<ChangeLogEntry> entries;
  for (const std::vector<QVariant>& r : *rows)
    entries.push_back({text(r[0]), text(r[1]), text(r[2]), text(r[3]), text(r[4]), text(r[5]), text(r[6]), text(r[7]),
                       text(r[8]), text(r[9]), text(r[10])});
  return entries;
}

}  // namespace xl
