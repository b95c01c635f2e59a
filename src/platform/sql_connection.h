#pragma once

#include "platform/postgres_address.h"
#include "platform/result.h"
#include "platform/sql_fragment.h"
#include "platform/value.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class QSqlError;
class QSqlQuery;

namespace xl {

class ReadWorkers;
class SqlErrorRecorder;

enum class Dialect { Sqlite, Postgres };

// Column types of the tables, as the two databases spell them.
enum class SqlType { Text, Integer, Decimal, Number, DateTime };

// A database connection over Qt SQL: a SQLite file or a PostgreSQL server.
// It keeps the SQL status of the last single-row read (0 read, 100 not
// found, -1 error) and never commits on its own inside a transaction.
// Every statement binds its values; nothing is pasted into SQL text.
class SqlConnection {
public:
  static constexpr int kFound = 0;
  static constexpr int kNotFound = 100;
  static constexpr int kError = -1;

  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // `target` is a SQLite file path or a postgresql:// URI as libpq reads it
  // (PostgresAddress). A PostgreSQL password comes from libpq's own
  // mechanisms (PGPASSWORD, ~/.pgpass, the service file); the program never
  // handles one. A SQLite file that this user cannot write, or in a folder
  // that he cannot write, opens read-only. A failure names what is wrong:
  // a server that could not be reached "无法连接数据库服务器：" with
  // libpq's text.
  static Result<std::unique_ptr<SqlConnection>> open(const QString& target, bool createSqliteFile = true);

  Dialect dialect() const { return dialect_; }
  QString target() const { return target_; }  // never carries a password
  // Opens another connection to the same database, with the options this
  // one was opened with (a SQLite file must exist; of several PostgreSQL
  // hosts the one this connection reached), for the calling thread.
  Result<std::unique_ptr<SqlConnection>> openAnother() const;

  // Whether the database takes the writes of a save: false with lastError()
  // saying why not where it is a SQLite file opened read-only, a PostgreSQL
  // standby, or where the server cannot be asked.
  bool checkWritable();

  // A PostgreSQL connection that the server has ended is opened again by the
  // next statement or transaction that starts outside a transaction, in one
  // attempt that it does not repeat; a transaction that the loss cut off is
  // never run again. `hook` hears of each attempt and whether it connected.
  void setReconnectHook(std::function<void(bool reconnected)> hook) { reconnectHook_ = std::move(hook); }

  // SQL text of a date-time column's calendar date as "yyyy/mm/dd".
  QString dateText(const QString& column) const;
  // The test that the calendar date of `column`, as "yyyy/mm/dd" text, is at
  // most `endText`, compared as text; the fragment binds its own values. On
  // PostgreSQL, when `endText` is a date, dates of the years 1000 to 9999 (for
  // which the text order is the date order) are compared with the next day
  // directly, sparing the text of every row; other dates are still compared
  // as text, so the same rows pass. On SQLite, when `endText` is a date, the
  // column's date() "yyyy-mm-dd" is compared with the same date so written:
  // date() gives the same year, month and day as the "yyyy/mm/dd" text, and
  // NULL where that is NULL, and costs half as much. (julianday() does not
  // do: it carries an impossible day such as February 30 into March and
  // rounds fractions of a second into the next day, where the text does not.)
  SqlFragment dateOnOrBefore(const QString& column, const QString& endText) const;
  // SQL text of the exact decimal sum of `expression` over the rows: sum()
  // on PostgreSQL; on SQLite, whose sum() adds binary floats, an exact
  // decimal aggregate registered when the connection opens.
  QString exactSum(const QString& expression) const;
  // SQL text that `left` equals `right`, a NULL equalling NULL: "IS" on
  // SQLite, "IS NOT DISTINCT FROM" on PostgreSQL.
  QString nullSafeEquals(const QString& left, const QString& right) const;
  // The type name of a column in this database's DDL.
  QString typeName(SqlType type, int scaleOrLength = 0) const;

  // Single-row read: the first row's values, or nothing. Sets sqlStatus().
  std::optional<std::vector<QVariant>> selectRow(const QString& sql, const std::vector<Value>& params = {});
  // All rows; nullopt on a database error.
  std::optional<std::vector<std::vector<QVariant>>> selectRows(const QString& sql,
                                                               const std::vector<Value>& params = {});
  // All rows, handed to `row` one at a time as a forward-only cursor reads
  // them, none kept; false on a database error, which may come after some
  // rows.
  bool selectEach(const QString& sql, const std::vector<Value>& params,
                  const std::function<void(std::vector<QVariant>&& row)>& row);
  // Runs a statement; the number of rows it changed, or -1 on error.
  long long execute(const QString& sql, const std::vector<Value>& params = {});
  // Runs a script of statements separated by ';' (DDL); false on the first error.
  bool executeScript(const QString& script);

  // Bulk loading, as BatchInsert does it. insertRowsSql() is one statement
  // that inserts `rows` rows into `table`: SQLite reads a multi-row VALUES
  // list, PostgreSQL one array per column unnested on the server, which
  // spares it parsing a value list per row. Empty on a database error.
  QString insertRowsSql(const QString& table, const QStringList& columns, int rows);
  // Binds `values`, the rows one after the other, to a statement prepared
  // from insertRowsSql() for that many rows.
  void bindRows(QSqlQuery& statement, std::span<const QVariant> values, int columns) const;
  // The number of rows one such statement carries best.
  int rowsPerInsert(int columns) const;

  bool begin();
  // Starts a transaction that is going to write, waiting for another writer
  // no longer than 5 seconds. SQLite takes its write lock at once (BEGIN
  // IMMEDIATE, within the connection's busy timeout), so that a busy database
  // fails a save at its start rather than half-way; PostgreSQL locks row by
  // row, and a statement that waits longer for a row fails (lock_timeout).
  // On a connection that has been lost it fails saying so. A failure is
  // recorded as a failed statement's: lastError() tells it.
  bool beginWrite();
  bool commit();
  bool rollback();
  bool inTransaction() const { return inTransaction_; }

  // A read transaction: every statement until endRead() sees the database
  // as one snapshot. PostgreSQL: REPEATABLE READ, READ ONLY, with a lock
  // timeout so that a table locked by another program fails the read rather
  // than holding it forever, JIT compilation off and a work_mem of 128 MB
  // for the transaction alone. SQLite: a deferred transaction, whose first
  // read fixes the snapshot; in WAL mode (set when the file opens, where the
  // file allows it) other programs go on writing meanwhile, otherwise they
  // wait for its end. False when it cannot start. Inside an open
  // transaction nothing is started: the statements already share it.
  bool beginRead();
  // Ends the read transaction started by beginRead(); nothing else.
  void endRead();

  // The connections that share this connection's read snapshot, for passes
  // that run at the same time (ReadWorkers::runTogether); null while it
  // reads alone. Set by the owner of the read for its length.
  ReadWorkers* readWorkers() const { return readWorkers_; }
  void setReadWorkers(ReadWorkers* workers) { readWorkers_ = workers; }
  // Whether a statement of the recorded read has failed: its further
  // statements do not run.
  bool readFailed() const;

  // Records a failure found in what a statement returned (a value that is
  // no number, say) as the failure of that statement: it becomes lastError()
  // and every active SqlErrorRecorder counts it.
  void recordError(const QString& message);

  // Called before every statement with its SQL text. A test seam: tests use
  // it to act from another connection between two statements of a report.
  void setStatementHook(std::function<void(const QString& sql)> hook) { statementHook_ = std::move(hook); }

  int sqlStatus() const { return sqlStatus_; }
  QString lastError() const { return lastError_; }

  // Number of rows that the last single-row read found (0, 1 or more); a
  // read "completes with exactly one row" when this is 1 and status is 0.
  int lastRowCount() const { return lastRowCount_; }

  QSqlDatabase database() const;

private:
  friend class SqlErrorRecorder;
  SqlConnection(QString connectionName, Dialect dialect, QString target);
  static Result<std::unique_ptr<SqlConnection>> openPostgres(const PostgresAddress& address);
  static Result<std::unique_ptr<SqlConnection>> openSqlite(const QString& file, bool createFile);

  // Connects again where the server has ended the connection, outside a
  // transaction; false, the failure recorded, where that fails.
  bool reconnectIfLost();
  void noteServerReached();
  bool refuse(const QString& message);

  // Prepares, binds and runs `sql` (directly, unprepared, when `direct`);
  // records the failure. A statement of a failed recorded read is not run.
  bool run(QSqlQuery& query, const QString& sql, const std::vector<Value>& params, bool direct);
  void fail(const QSqlError& error);

  QString connectionName_;
  Dialect dialect_;
  QString target_;
  std::optional<PostgresAddress> address_;         // of a PostgreSQL connection, as given
  std::optional<PostgresAddress> reachedAddress_;  // and on the server it reached
  bool readOnly_ = false;                          // a SQLite file opened read-only
  std::function<void(bool)> reconnectHook_;
  int sqlStatus_ = 0;
  int lastRowCount_ = 0;
  bool inTransaction_ = false;
  bool readTransaction_ = false;
  QString lastError_;
  SqlErrorRecorder* recorder_ = nullptr;
  ReadWorkers* readWorkers_ = nullptr;
  std::function<void(const QString&)> statementHook_;
};

// Counts the failed statements of a connection while it lives: a report
// (a generation, the load of a stored report) reads under one, so that a
// figure from a failed read makes the whole report an error instead of a
// figure. Once one statement has failed, the connection runs no further
// statement while the recorder lives: each would only fail again, after
// waiting for the same lock or the same lost server. Recorders nest; every
// active one counts each failure.
class SqlErrorRecorder {
public:
  explicit SqlErrorRecorder(SqlConnection& db);
  ~SqlErrorRecorder();
  SqlErrorRecorder(const SqlErrorRecorder&) = delete;
  SqlErrorRecorder& operator=(const SqlErrorRecorder&) = delete;

  bool failed() const { return failures_ > 0; }
  int failures() const { return failures_; }
  // The message of the first failure, database text included.
  QString firstError() const { return firstError_; }

private:
  friend class SqlConnection;
  void record(const QString& message);

  SqlConnection& db_;
  SqlErrorRecorder* outer_;
  int failures_ = 0;
  QString firstError_;
};

// Converts a database value: NULL stays NULL; a binary float is taken at
// 15 significant digits; a text (PostgreSQL numeric) is parsed exactly.
// A value that is no finite number (a text such as "abc", an infinity) is
// NULL here; numberFromSql() tells it apart.
Decimal decimalFromSql(const QVariant& v);
// The same conversion, nullopt for a value that is no finite number.
std::optional<Decimal> numberFromSql(const QVariant& v);
Int intFromSql(const QVariant& v);
QString textFromSql(const QVariant& v);
// A database value as a form value of the given type.
Value valueFromSql(const QVariant& v, SqlType type);

}  // namespace xl
