#include "platform/sql_connection.h"

#include "platform/postgres_address.h"
#include "platform/sql_error_text.h"
#include "platform/sqlite_exact_sum.h"
#include "platform/sqlite_number_check.h"
#include "platform/sqlite_row_digest.h"

#include <libpq-fe.h>
#include <QDate>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>

namespace xl {

namespace {

// Qt SQL keeps its connections in a list behind a read-write lock that
// every lookup by name takes. Contended (the read workers' and a group's
// jobs' threads open, use and close connections at once), the lock hands
// its state between threads through a free list of its own, whose hand-over
// ThreadSanitizer cannot see. The program's own mutex orders every use of
// the list instead, so that Qt's lock is never contended.
std::mutex& connectionList() {
  static std::mutex list;
  return list;
}

QSqlDatabase namedDatabase(const QString& name) {
  const std::lock_guard lock(connectionList());
  return QSqlDatabase::database(name, false);
}

QSqlDatabase addNamedDatabase(const QString& driver, const QString& name) {
  const std::lock_guard lock(connectionList());
  return QSqlDatabase::addDatabase(driver, name);
}

void removeNamedDatabase(const QString& name) {
  const std::lock_guard lock(connectionList());
  QSqlDatabase::removeDatabase(name);
}

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("xl314-%1").arg(++counter);
}

// libpq's connection behind a QPSQL connection (the driver names its type
// by libpq's struct).
PGconn* libpqConnection(const QSqlDatabase& db) {
  const QVariant handle = db.driver()->handle();
  if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
    return nullptr;
  return *static_cast<PGconn* const*>(handle.constData());
}

// libpq's own text of a failure to connect.
QString libpqText(const QSqlError& error) { return error.databaseText().trimmed(); }

bool prepareAndBind(QSqlQuery& query, const QString& sql, const std::vector<Value>& params) {
  if (!query.prepare(sql)) return false;
  for (size_t i = 0; i < params.size(); ++i) query.bindValue(static_cast<int>(i), params[i].toSqlParameter());
  return true;
}

}  // namespace

SqlConnection::SqlConnection(QString connectionName, Dialect dialect, QString target)
    : connectionName_(std::move(connectionName)), dialect_(dialect), target_(std::move(target)) {}

SqlConnection::~SqlConnection() {
  {
    QSqlDatabase db = namedDatabase(connectionName_);
    if (db.isOpen()) {
      if (inTransaction_) db.rollback();
      db.close();
    }
  }
  removeNamedDatabase(connectionName_);
}

Result<std::unique_ptr<SqlConnection>> SqlConnection::open(const QString& target, bool createSqliteFile) {
  if (target.trimmed().isEmpty()) return Failure{QStringLiteral("未指定数据库")};
  if (!PostgresAddress::names(target)) return openSqlite(target, createSqliteFile);
  const Result<PostgresAddress> address = PostgresAddress::parse(target);
  if (!address) return address.error();
  return openPostgres(*address);
}

Result<std::unique_ptr<SqlConnection>> SqlConnection::openAnother() const {
  if (dialect_ == Dialect::Sqlite) return openSqlite(target_, false);
  return openPostgres(*reachedAddress_);
}

void SqlConnection::noteServerReached() {
  // The server that this connection reached, not another host of the
  // address: the connections of one read share its snapshot. Noted here,
  // on the connection's own thread, for openAnother() on any thread.
  PGconn* const pg = libpqConnection(database());
  Q_ASSERT(pg);
  reachedAddress_ = address_->on(QString::fromLocal8Bit(PQhost(pg)), QString::fromLocal8Bit(PQport(pg)),
                                 QString::fromLocal8Bit(PQhostaddr(pg)));
}

Result<std::unique_ptr<SqlConnection>> SqlConnection::openPostgres(const PostgresAddress& address) {
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = addNamedDatabase(QStringLiteral("QPSQL"), name);
    if (!db.isValid()) {
      removeNamedDatabase(name);
      return Failure{QStringLiteral("缺少 PostgreSQL 数据库驱动 (QPSQL)：请安装软件包 libqt6sql6-psql")};
    }
    // Only what the address sets: libpq fills in the rest from the
    // environment, ~/.pgpass and the service file.
    db.setConnectOptions(address.connectOptions());
    db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!db.open()) {
      const QString message =
          QStringLiteral("无法连接数据库服务器：%1").arg(address.withoutHiddenValues(libpqText(db.lastError())));
      db = QSqlDatabase();
      removeNamedDatabase(name);
      return Failure{message};
    }
  }
  std::unique_ptr<SqlConnection> connection(new SqlConnection(name, Dialect::Postgres, address.shown()));
  connection->address_ = address;
  connection->noteServerReached();
  // The server's notices (a CREATE … IF NOT EXISTS that finds its table)
  // are no news to the user; libpq would print them on standard error.
  if (connection->execute(QStringLiteral("SET client_min_messages = warning")) < 0)
    return Failure{QStringLiteral("无法设置数据库连接：%1").arg(connection->lastError())};
  return connection;
}

Result<std::unique_ptr<SqlConnection>> SqlConnection::openSqlite(const QString& file, bool createFile) {
  auto fail = [](const QString& message) { return Failure{message}; };
  const QFileInfo info(file);
  if (!info.exists() && !createFile) return fail(QStringLiteral("数据库文件不存在：%1").arg(file));
  if (info.exists() && !info.isFile()) return fail(QStringLiteral("不是数据库文件：%1").arg(file));
  // A file that this user may not write, or in a folder where SQLite cannot
  // create its journal (a read-only share, an archive), opens read-only:
  // its stored months can still be read.
  const bool readOnly = info.exists() && !(info.isWritable() && QFileInfo(info.absolutePath()).isWritable());
  const QString name = nextConnectionName();
  {
    QSqlDatabase db = addNamedDatabase(QStringLiteral("QSQLITE"), name);
    if (!db.isValid()) {
      removeNamedDatabase(name);
      return fail(QStringLiteral("缺少 SQLite 数据库驱动 (QSQLITE)"));
    }
    db.setDatabaseName(file);
    db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000;QSQLITE_OPEN_READONLY")
                                  : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
      QString message = sqlErrorText(db.lastError());
      db = QSqlDatabase();
      removeNamedDatabase(name);
      return fail(QStringLiteral("无法打开数据库 %1：%2").arg(file, message));
    }
  }
  std::unique_ptr<SqlConnection> connection(new SqlConnection(name, Dialect::Sqlite, file));
  connection->readOnly_ = readOnly;
  // SQLite opens any file lazily; reading its catalogue tells a database from other files.
  if (!connection->selectRow(QStringLiteral("SELECT count(*) FROM sqlite_master")))
    return fail(QStringLiteral("无法读取数据库 %1：%2").arg(file, connection->lastError()));
  if (!registerSqliteExactSum(connection->database()))
    return fail(QStringLiteral("无法在 SQLite 数据库 %1 上注册精确求和函数").arg(file));
  if (!registerSqliteNumberCheck(connection->database()))
    return fail(QStringLiteral("无法在 SQLite 数据库 %1 上注册数字检查函数").arg(file));
  if (!registerSqliteRowDigest(connection->database()))
    return fail(QStringLiteral("无法在 SQLite 数据库 %1 上注册索引核对函数").arg(file));
  // In WAL mode a report's read transaction does not hold up the writers
  // of the dealer system. A file that cannot switch (on a file system
  // without shared memory) keeps its journal and answers with its old mode:
  // a report then still reads one snapshot, and writers wait until it ends.
  // A read-only file is left as it is.
  if (!readOnly) connection->selectRow(QStringLiteral("PRAGMA journal_mode = WAL"));
  return connection;
}

bool SqlConnection::checkWritable() {
  if (dialect_ == Dialect::Sqlite) {
    if (!readOnly_) return true;
    return refuse(QStringLiteral("数据库为只读：不能写入文件 %1 或其所在的文件夹").arg(target_));
  }
  const std::optional<std::vector<QVariant>> recovery = selectRow(QStringLiteral("SELECT pg_is_in_recovery()"));
  if (!recovery) return false;
  if (!recovery->at(0).toBool()) return true;
  return refuse(QStringLiteral("数据库服务器是只读的备用服务器 (standby)：保存月报和上载需要主服务器"));
}

bool SqlConnection::refuse(const QString& message) {
  lastError_ = message;
  sqlStatus_ = kError;
  return false;
}

bool SqlConnection::reconnectIfLost() {
  // Inside a transaction the statements already run belong to the lost
  // connection: what follows must fail with them, not run on a new one.
  if (dialect_ != Dialect::Postgres || inTransaction_ || database().isOpen()) return true;
  QSqlDatabase db = database();
  db.close();
  const bool reconnected = db.open();
  if (reconnected) noteServerReached();
  if (reconnectHook_) reconnectHook_(reconnected);
  if (reconnected) return true;
  recordError(QStringLiteral("与数据库的连接已断开；无法连接数据库服务器：%1")
                  .arg(address_->withoutHiddenValues(libpqText(db.lastError()))));
  return false;
}

QSqlDatabase SqlConnection::database() const { return namedDatabase(connectionName_); }

QString SqlConnection::dateText(const QString& column) const {
  if (dialect_ == Dialect::Postgres) return QStringLiteral("to_char(%1, 'YYYY/MM/DD')").arg(column);
  return QStringLiteral("strftime('%Y/%m/%d', %1)").arg(column);
}

SqlFragment SqlConnection::dateOnOrBefore(const QString& column, const QString& endText) const {
  SqlFragment asText(dateText(column) + QStringLiteral(" <= ?"), {endText});
  const QString format = QStringLiteral("yyyy/MM/dd");
  const QDate end = QDate::fromString(endText, format);
  const QDate next = end.addDays(1);
  if (!end.isValid() || end.toString(format) != endText || next.year() > 9999) return asText;
  if (dialect_ == Dialect::Sqlite)
    return SqlFragment(QStringLiteral("date(%1) <= ?").arg(column), {end.toString(Qt::ISODate)});
  return SqlFragment(QStringLiteral("(CASE WHEN %1 >= DATE '1000-01-01' AND %1 < DATE '10000-01-01' THEN %1 < ? ELSE ")
                         .arg(column),
                     {next.toString(Qt::ISODate)}) +
         asText + " END)";
}

QString SqlConnection::exactSum(const QString& expression) const {
  if (dialect_ == Dialect::Postgres) return QStringLiteral("sum(%1)").arg(expression);
  return QStringLiteral("xl_exact_sum(%1)").arg(expression);
}

QString SqlConnection::nullSafeEquals(const QString& left, const QString& right) const {
  if (dialect_ == Dialect::Postgres) return left + QStringLiteral(" IS NOT DISTINCT FROM ") + right;
  return left + QStringLiteral(" IS ") + right;
}

QString SqlConnection::typeName(SqlType type, int scaleOrLength) const {
  const bool pg = dialect_ == Dialect::Postgres;
  switch (type) {
    case SqlType::Text:
      return scaleOrLength > 0 ? QStringLiteral("varchar(%1)").arg(scaleOrLength) : QStringLiteral("varchar");
    case SqlType::Integer:
      return QStringLiteral("integer");
    case SqlType::Decimal:
      return pg ? QStringLiteral("numeric(18,%1)").arg(scaleOrLength) : QStringLiteral("numeric");
    case SqlType::Number:
      return pg ? QStringLiteral("double precision") : QStringLiteral("real");
    case SqlType::DateTime:
      return pg ? QStringLiteral("timestamp") : QStringLiteral("text");
  }
  return QString();
}

bool SqlConnection::run(QSqlQuery& query, const QString& sql, const std::vector<Value>& params, bool direct) {
  if (readFailed()) {
    lastError_ = recorder_->firstError();
    sqlStatus_ = kError;
    return false;
  }
  if (!reconnectIfLost()) return false;
  if (statementHook_) statementHook_(sql);
  if (!(direct ? query.exec(sql) : prepareAndBind(query, sql, params) && query.exec())) {
    fail(query.lastError());
    return false;
  }
  return true;
}

void SqlConnection::fail(const QSqlError& error) { recordError(sqlErrorText(error)); }

bool SqlConnection::readFailed() const { return recorder_ && recorder_->failed(); }

void SqlConnection::recordError(const QString& message) {
  lastError_ = message;
  sqlStatus_ = kError;
  for (SqlErrorRecorder* r = recorder_; r; r = r->outer_) r->record(message);
}

std::optional<std::vector<QVariant>> SqlConnection::selectRow(const QString& sql, const std::vector<Value>& params) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  lastRowCount_ = 0;
  if (!run(query, sql, params, false)) return std::nullopt;
  if (!query.next()) {
    // A statement that fails while its rows are fetched (SQLite reads as it
    // steps) is an error, not a statement that found nothing.
    if (query.lastError().isValid()) {
      fail(query.lastError());
      return std::nullopt;
    }
    sqlStatus_ = kNotFound;
    return std::nullopt;
  }
  std::vector<QVariant> row;
  const int n = query.record().count();
  row.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row.push_back(query.value(i));
  lastRowCount_ = 1;
  while (query.next()) ++lastRowCount_;
  if (query.lastError().isValid()) {
    fail(query.lastError());
    return std::nullopt;
  }
  sqlStatus_ = kFound;
  return row;
}

std::optional<std::vector<std::vector<QVariant>>> SqlConnection::selectRows(const QString& sql,
                                                                            const std::vector<Value>& params) {
  std::vector<std::vector<QVariant>> rows;
  if (!selectEach(sql, params, [&](std::vector<QVariant>&& row) { rows.push_back(std::move(row)); }))
    return std::nullopt;
  return rows;
}

bool SqlConnection::selectEach(const QString& sql, const std::vector<Value>& params,
                               const std::function<void(std::vector<QVariant>&& row)>& row) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  if (!run(query, sql, params, false)) return false;
  bool any = false;
  const int n = query.record().count();
  while (query.next()) {
    std::vector<QVariant> values;
    values.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) values.push_back(query.value(i));
    row(std::move(values));
    any = true;
  }
  if (query.lastError().isValid()) {
    fail(query.lastError());
    return false;
  }
  sqlStatus_ = any ? kFound : kNotFound;
  return true;
}

long long SqlConnection::execute(const QString& sql, const std::vector<Value>& params) {
  QSqlQuery query(database());
  // PostgreSQL prepares only plannable statements: DDL and SET run directly.
  if (!run(query, sql, params, params.empty())) return -1;
  sqlStatus_ = kFound;
  return query.numRowsAffected();
}

bool SqlConnection::executeScript(const QString& script) {
  for (const QString& statement : script.split(u';', Qt::SkipEmptyParts)) {
    if (statement.trimmed().isEmpty()) continue;
    QSqlQuery query(database());
    if (!run(query, statement, {}, true)) return false;
  }
  sqlStatus_ = kFound;
  return true;
}

QString SqlConnection::insertRowsSql(const QString& table, const QStringList& columns, int rows) {
  if (dialect_ == Dialect::Postgres) {
    // Each array is cast to the column's own type, so that its elements are
    // read as that type.
    QStringList arrays;
    for (const QString& column : columns) {
      const auto type = selectRow(
          QStringLiteral("SELECT format_type(atttypid, atttypmod) FROM pg_attribute WHERE attrelid = ?::regclass "
                         "AND attname = ? AND NOT attisdropped"),
          {Value(table), Value(column)});
      if (!type) {
        if (sqlStatus_ == kNotFound) lastError_ = QStringLiteral("%1 has no column %2").arg(table, column);
        return QString();
      }
      arrays << QStringLiteral("?::%1[]").arg(type->at(0).toString());
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT * FROM unnest(%3)")
        .arg(table, columns.join(u", "), arrays.join(u", "));
  }
  QString row = QStringLiteral("(?");
  for (qsizetype i = 1; i < columns.size(); ++i) row += QStringLiteral(", ?");
  row += u')';
  QStringList values;
  values.reserve(rows);
  for (int i = 0; i < rows; ++i) values << row;
  return QStringLiteral("INSERT INTO %1 (%2) VALUES %3").arg(table, columns.join(u", "), values.join(u", "));
}

namespace {

// A PostgreSQL array literal of one column's values: every element quoted,
// NULL unquoted.
QString arrayLiteral(std::span<const QVariant> values, int columns, int column) {
  QString text;
  text.reserve(static_cast<qsizetype>(values.size() / static_cast<size_t>(columns)) * 12 + 2);
  text += u'{';
  for (size_t i = static_cast<size_t>(column); i < values.size(); i += static_cast<size_t>(columns)) {
    if (text.size() > 1) text += u',';
    if (values[i].isNull()) {
      text += QLatin1String("NULL");
      continue;
    }
    text += u'"';
    for (QChar c : values[i].toString()) {
      if (c == u'"' || c == u'\\') text += u'\\';
      text += c;
    }
    text += u'"';
  }
  text += u'}';
  return text;
}

}  // namespace

void SqlConnection::bindRows(QSqlQuery& statement, std::span<const QVariant> values, int columns) const {
  if (dialect_ == Dialect::Postgres) {
    for (int c = 0; c < columns; ++c) statement.bindValue(c, arrayLiteral(values, columns, c));
    return;
  }
  for (size_t i = 0; i < values.size(); ++i) statement.bindValue(static_cast<int>(i), values[i]);
}

int SqlConnection::rowsPerInsert(int columns) const {
  // PostgreSQL takes any number of rows in its few arrays. SQLite binds each
  // value on its own and looks parameters up by position, which grows with
  // the statement: about a hundred rows is fastest there.
  if (dialect_ == Dialect::Postgres) return 5000;
  return std::clamp(30000 / std::max(1, columns), 1, 100);
}

bool SqlConnection::begin() {
  if (inTransaction_) return true;
  if (!reconnectIfLost()) return false;
  if (!database().transaction()) {
    fail(database().lastError());
    return false;
  }
  inTransaction_ = true;
  sqlStatus_ = kFound;
  return true;
}

bool SqlConnection::beginWrite() {
  if (inTransaction_) return true;
  if (dialect_ == Dialect::Postgres) {
    if (!begin()) return false;
    QSqlQuery query(database());
    if (query.exec(QStringLiteral("SET LOCAL lock_timeout = '5s'"))) return true;
    const QSqlError error = query.lastError();
    rollback();
    fail(error);
    return false;
  }
  QSqlQuery query(database());
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    fail(query.lastError());
    return false;
  }
  inTransaction_ = true;
  sqlStatus_ = kFound;
  return true;
}

bool SqlConnection::commit() {
  if (!inTransaction_) {
    sqlStatus_ = kFound;
    return true;
  }
  if (!database().commit()) {
    fail(database().lastError());
    return false;
  }
  inTransaction_ = false;
  sqlStatus_ = kFound;
  return true;
}

bool SqlConnection::rollback() {
  if (!inTransaction_) {
    sqlStatus_ = kFound;
    return true;
  }
  bool ok = database().rollback();
  inTransaction_ = false;
  sqlStatus_ = ok ? kFound : kError;
  if (!ok) fail(database().lastError());
  return ok;
}

bool SqlConnection::beginRead() {
  if (inTransaction_) return true;
  const QString start = dialect_ == Dialect::Postgres
                            ? QStringLiteral("BEGIN TRANSACTION ISOLATION LEVEL REPEATABLE READ READ ONLY")
                            : QStringLiteral("BEGIN DEFERRED TRANSACTION");
  if (execute(start) < 0) return false;
  inTransaction_ = true;
  readTransaction_ = true;
  if (dialect_ != Dialect::Postgres) return true;
  // Besides the lock timeout, what a report's statements need whatever the
  // server's defaults: no JIT compilation, which costs a report's
  // statements, each run once, more than it saves them; and memory enough
  // for the hash tables of a generation's large joins, which spill to
  // temporary files at the default 4 MB (at 1 000 000 orders the work items'
  // join hashes 84 MB, the issue lines' joins 100 MB, in one process or
  // shared by parallel workers).
  for (const char* setting : {"lock_timeout = '5s'", "jit = off", "work_mem = '128MB'"}) {
    if (execute(QStringLiteral("SET LOCAL ") + QString::fromLatin1(setting)) < 0) {
      endRead();
      return false;
    }
  }
  return true;
}

void SqlConnection::endRead() {
  if (!readTransaction_) return;
  readTransaction_ = false;
  inTransaction_ = false;
  // Nothing was written: ending it keeps nothing and loses nothing, and on
  // a lost connection there is no transaction left to end.
  QSqlQuery query(database());
  query.exec(QStringLiteral("ROLLBACK"));
}

SqlErrorRecorder::SqlErrorRecorder(SqlConnection& db) : db_(db), outer_(db.recorder_) { db.recorder_ = this; }

SqlErrorRecorder::~SqlErrorRecorder() {
  Q_ASSERT(db_.recorder_ == this);
  db_.recorder_ = outer_;
}

void SqlErrorRecorder::record(const QString& message) {
  if (failures_++ == 0) firstError_ = message;
}

std::optional<Decimal> numberFromSql(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return Decimal();
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      if (!std::isfinite(v.toDouble())) return std::nullopt;
      return Decimal::fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Bool:
      return Decimal(v.toLongLong());
    case QMetaType::ULongLong:
      return Decimal::parse(v.toString());
    default: {
      const QString text = v.toString();
      if (text.trimmed().isEmpty()) return std::nullopt;
      return Decimal::parse(text);
    }
  }
}

Decimal decimalFromSql(const QVariant& v) { return numberFromSql(v).value_or(Decimal()); }

Int intFromSql(const QVariant& v) { return decimalFromSql(v).toInt(); }

QString textFromSql(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

Value valueFromSql(const QVariant& v, SqlType type) {
  if (v.isNull() || !v.isValid()) return Value();
  if (type == SqlType::Text || type == SqlType::DateTime) return Value(v.toString());
  return Value(decimalFromSql(v));
}

}  // namespace xl
