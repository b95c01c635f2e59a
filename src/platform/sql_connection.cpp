#include "platform/sql_connection.h"

#include "platform/sql_error_text.h"
#include "platform/sqlite_exact_sum.h"
#include "platform/sqlite_number_check.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <cmath>

namespace xl {

namespace {

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("xl314-%1").arg(++counter);
}

// The connection parameters that libpq reads from a URI's query part and
// that the program passes on as they are. The URI's own parts carry the
// host, port, database and user; a password or a key's passphrase never
// comes from the program (libpq's PGPASSWORD, ~/.pgpass and service files
// carry them).
const QStringList& passedParameters() {
  static const QStringList names{QStringLiteral("application_name"),
                                 QStringLiteral("channel_binding"),
                                 QStringLiteral("client_encoding"),
                                 QStringLiteral("connect_timeout"),
                                 QStringLiteral("fallback_application_name"),
                                 QStringLiteral("gssencmode"),
                                 QStringLiteral("gsslib"),
                                 QStringLiteral("hostaddr"),
                                 QStringLiteral("keepalives"),
                                 QStringLiteral("keepalives_count"),
                                 QStringLiteral("keepalives_idle"),
                                 QStringLiteral("keepalives_interval"),
                                 QStringLiteral("krbsrvname"),
                                 QStringLiteral("load_balance_hosts"),
                                 QStringLiteral("options"),
                                 QStringLiteral("passfile"),
                                 QStringLiteral("require_auth"),
                                 QStringLiteral("requirepeer"),
                                 QStringLiteral("requiressl"),
                                 QStringLiteral("service"),
                                 QStringLiteral("ssl_max_protocol_version"),
                                 QStringLiteral("ssl_min_protocol_version"),
                                 QStringLiteral("sslcert"),
                                 QStringLiteral("sslcertmode"),
                                 QStringLiteral("sslcompression"),
                                 QStringLiteral("sslcrl"),
                                 QStringLiteral("sslcrldir"),
                                 QStringLiteral("sslkey"),
                                 QStringLiteral("sslmode"),
                                 QStringLiteral("sslrootcert"),
                                 QStringLiteral("sslsni"),
                                 QStringLiteral("target_session_attrs"),
                                 QStringLiteral("tcp_user_timeout")};
  return names;
}

// The connect options of QPSQL for the URI's query: each parameter as a
// quoted libpq keyword value, the program's defaults for a timeout and the
// application name where the query sets none. Empty with `error` set when
// the query names a parameter that is not passed on or a password; no
// message carries a value, which may be secret.
std::optional<QString> connectOptions(const QUrl& url, QString* error) {
  QStringList options;
  QStringList given;
  for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (key == u"password" || key == u"sslpassword") {
      *error = QStringLiteral("数据库地址中不能含有密码；请使用 PGPASSWORD 或 ~/.pgpass");
      return std::nullopt;
    }
    if (!passedParameters().contains(key)) {
      *error = QStringLiteral("数据库地址中的参数未知或不允许：%1").arg(key);
      return std::nullopt;
    }
    // QPSQL turns every ';' of its options into a blank, which would split the value.
    if (value.contains(u';')) {
      *error = QStringLiteral("数据库地址中参数 %1 的值不能含有分号").arg(key);
      return std::nullopt;
    }
    QString quoted = value;
    quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    options << QStringLiteral("%1='%2'").arg(key, quoted);
    given << key;
  }
  if (!given.contains(u"connect_timeout")) options << QStringLiteral("connect_timeout=5");
  if (!given.contains(u"application_name")) options << QStringLiteral("application_name=xl314");
  return options.join(u';');
}

bool prepareAndBind(QSqlQuery& query, const QString& sql, const std::vector<Value>& params) {
  if (!query.prepare(sql)) return false;
  for (size_t i = 0; i < params.size(); ++i) query.bindValue(static_cast<int>(i), params[i].toSqlParameter());
  return true;
}

}  // namespace

SqlConnection::SqlConnection(QString connectionName, Dialect dialect, QString target)
    : connectionName_(std::move(connectionName)), dialect_(dialect), target_(std::move(target)) {}

std::unique_ptr<SqlConnection> SqlConnection::openAnother(QString* error) const {
  return open(openedTarget_, error, false);
}

SqlConnection::~SqlConnection() {
  {
    QSqlDatabase db = QSqlDatabase::database(connectionName_, false);
    if (db.isOpen()) {
      if (inTransaction_) db.rollback();
      db.close();
    }
  }
  QSqlDatabase::removeDatabase(connectionName_);
}

std::unique_ptr<SqlConnection> SqlConnection::open(const QString& target, QString* error, bool createSqliteFile) {
  auto fail = [&](const QString& message) -> std::unique_ptr<SqlConnection> {
    if (error) *error = message;
    return nullptr;
  };
  if (target.trimmed().isEmpty()) return fail(QStringLiteral("未指定数据库"));

  const bool postgres = target.startsWith(u"postgresql://") || target.startsWith(u"postgres://");
  const QString name = nextConnectionName();
  std::unique_ptr<SqlConnection> connection;

  if (postgres) {
    QUrl url(target, QUrl::StrictMode);
    // The query part may carry paths and names the user keeps to himself: no message shows it.
    const QString safeTarget = url.toString(QUrl::RemovePassword | QUrl::RemoveQuery);
    if (!url.isValid() || url.host().isEmpty()) return fail(QStringLiteral("数据库地址无效：%1").arg(safeTarget));
    if (!url.password().isEmpty())
      return fail(QStringLiteral("数据库地址中不能含有密码；请使用 PGPASSWORD 或 ~/.pgpass"));
    QString optionsError;
    const std::optional<QString> options = connectOptions(url, &optionsError);
    if (!options) return fail(optionsError);
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
      if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name);
        return fail(QStringLiteral("缺少 PostgreSQL 数据库驱动 (QPSQL)"));
      }
      db.setHostName(url.host());
      db.setPort(url.port(5432));
      db.setDatabaseName(url.path().mid(1).isEmpty() ? url.userName() : url.path().mid(1));
      db.setUserName(url.userName());
      db.setConnectOptions(*options);
      db.setNumericalPrecisionPolicy(QSql::HighPrecision);
      if (!db.open()) {
        QString message = sqlErrorText(db.lastError());
        // libpq quotes a value it refuses: the message keeps it to itself.
        for (const auto& [key, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded))
          if (!value.isEmpty()) message.replace(value, QStringLiteral("…"));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return fail(QStringLiteral("无法连接数据库 %1：%2").arg(safeTarget, message));
      }
    }
    connection.reset(new SqlConnection(name, Dialect::Postgres, safeTarget));
    connection->openedTarget_ = target;
  } else {
    QFileInfo info(target);
    if (!info.exists() && !createSqliteFile) return fail(QStringLiteral("数据库文件不存在：%1").arg(target));
    if (info.exists() && !info.isFile()) return fail(QStringLiteral("不是数据库文件：%1").arg(target));
    {
      QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
      if (!db.isValid()) {
        QSqlDatabase::removeDatabase(name);
        return fail(QStringLiteral("缺少 SQLite 数据库驱动 (QSQLITE)"));
      }
      db.setDatabaseName(target);
      db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
      if (!db.open()) {
        QString message = sqlErrorText(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(target, message));
      }
    }
    connection.reset(new SqlConnection(name, Dialect::Sqlite, target));
    connection->openedTarget_ = target;
    // SQLite opens any file lazily; reading its catalogue tells a database from other files.
    if (!connection->selectRow(QStringLiteral("SELECT count(*) FROM sqlite_master")))
      return fail(QStringLiteral("无法读取数据库 %1：%2").arg(target, connection->lastError()));
    if (!registerSqliteExactSum(connection->database()))
      return fail(QStringLiteral("无法在 SQLite 数据库 %1 上注册精确求和函数").arg(target));
    if (!registerSqliteNumberCheck(connection->database()))
      return fail(QStringLiteral("无法在 SQLite 数据库 %1 上注册数字检查函数").arg(target));
    // In WAL mode a report's read transaction does not hold up the writers
    // of the dealer system. A file that cannot switch (read-only, or on a
    // file system without shared memory) keeps its journal and answers with
    // its old mode: a report then still reads one snapshot, and writers wait
    // until it ends. Either way the database opens.
    connection->selectRow(QStringLiteral("PRAGMA journal_mode = WAL"));
  }
  return connection;
}

QSqlDatabase SqlConnection::database() const { return QSqlDatabase::database(connectionName_, false); }

QString SqlConnection::dateText(const QString& column) const {
  if (dialect_ == Dialect::Postgres) return QStringLiteral("to_char(%1, 'YYYY/MM/DD')").arg(column);
  return QStringLiteral("strftime('%Y/%m/%d', %1)").arg(column);
}

SqlFragment SqlConnection::dateOnOrBefore(const QString& column, const QString& endText) const {
  const SqlFragment asText(dateText(column) + QStringLiteral(" <= ?"), {endText});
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
  QSqlQuery query(database());
  query.setForwardOnly(true);
  if (!run(query, sql, params, false)) return std::nullopt;
  std::vector<std::vector<QVariant>> rows;
  while (query.next()) {
    const int n = query.record().count();
    std::vector<QVariant> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(query.value(i));
    rows.push_back(std::move(row));
  }
  if (query.lastError().isValid()) {
    fail(query.lastError());
    return std::nullopt;
  }
  sqlStatus_ = rows.empty() ? kNotFound : kFound;
  return rows;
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
  if (!database().transaction()) {
    fail(database().lastError());
    return false;
  }
  inTransaction_ = true;
  sqlStatus_ = kFound;
  return true;
}

bool SqlConnection::beginWrite() {
  // A connection that the server has ended stays closed; the driver says no more than that.
  if (!database().isOpen()) {
    lastError_ = QStringLiteral("与数据库的连接已断开");
    sqlStatus_ = kError;
    return false;
  }
  if (inTransaction_) return true;
  QSqlQuery query(database());
  if (dialect_ == Dialect::Postgres) {
    if (!begin()) return false;
    if (query.exec(QStringLiteral("SET LOCAL lock_timeout = '5s'"))) return true;
    lastError_ = query.lastError().text();
    rollback();
    sqlStatus_ = kError;
    return false;
  }
  if (!query.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
    lastError_ = query.lastError().text();
    sqlStatus_ = kError;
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
  if (dialect_ == Dialect::Postgres && execute(QStringLiteral("SET LOCAL lock_timeout = '5s'")) < 0) {
    endRead();
    return false;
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
