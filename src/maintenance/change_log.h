#pragma once

#include "model/table_definition.h"
#include "platform/sql_connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace xl {

// The product's own record of every figure a save changed: xl314_change_log.
const TableDefinition& changeLogTable();

// One changed figure as the log keeps it.
struct ChangeLogEntry {
  QString station;
  QString year;
  QString month;
  QString table;
  QString column;
  QString oldValue;  // empty for NULL
  QString newValue;
  QString databaseUser;
  QString osUser;
  QString hostName;
  QString changedAt;  // local time, "yyyy-MM-dd HH:mm:ss.zzz"
};

// Who saves and from where: the database user (PostgreSQL's current_user;
// SQLite has none), the operating-system user and the workstation's name.
struct ChangeAuthor {
  QString databaseUser;
  QString osUser;
  QString hostName;
};
ChangeAuthor currentAuthor(SqlConnection& db);

// Creates the log's table where it is missing. A save calls it before and
// after it begins its transaction; it acts where the database allows it:
// PostgreSQL before, SQLite inside. A database that does not allow it
// (read-only) fails the save's own write of the log instead; false then,
// with the error in the connection.
bool ensureChangeLog(SqlConnection& db);

// Writes the entries inside the connection's open transaction; false on
// the first failed statement.
bool writeChangeLog(SqlConnection& db, const std::vector<ChangeLogEntry>& entries);

// The changes of a station's month, newest first; those of one column when
// `column` is given. No log table yet is an empty history; nullopt on a
// database error (the connection holds it). Outside any transaction.
std::optional<std::vector<ChangeLogEntry>> readChangeLog(SqlConnection& db, const QString& station, const QString& year,
                                                         const QString& month, const QString& column = QString());

}  // namespace xl
