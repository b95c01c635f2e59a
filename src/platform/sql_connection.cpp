#include "platform/sql_connection.h"

#include "platform/sqlite_exact_sum.h"

#include <QDate>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <algorithm>
#include <atomic>

namespace xl {

namespace {

QString nextConnectionName() {
  static std::atomic<int> counter{0};
  return QStringLiteral("xl314-%1").arg(++counter);
}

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
    if (!url.isValid() || url.host().isEmpty())
      return fail(QStringLiteral("数据库地址无效：%1").arg(url.toString(QUrl::RemovePassword)));
    if (!url.password().isEmpty())
      return fail(QStringLiteral("数据库地址中不能含有密码；请使用 PGPASSWORD 或 ~/.pgpass"));
    const QString safeTarget = url.toString(QUrl::RemovePassword);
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
      db.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=xl314"));
      db.setNumericalPrecisionPolicy(QSql::HighPrecision);
      if (!db.open()) {
        QString message = db.lastError().text().trimmed();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return fail(QStringLiteral("无法连接数据库 %1：%2").arg(safeTarget, message));
      }
    }
    connection.reset(new SqlConnection(name, Dialect::Postgres, safeTarget));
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
        QString message = db.lastError().text().trimmed();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return fail(QStringLiteral("无法打开数据库 %1：%2").arg(target, message));
      }
    }
    connection.reset(new SqlConnection(name, Dialect::Sqlite, target));
    // SQLite opens any file lazily; reading its catalogue tells a database from other files.
    if (!connection->selectRow(QStringLiteral("SELECT count(*) FROM sqlite_master")))
      return fail(QStringLiteral("不是有效的数据库文件 %1：%2").arg(target, connection->lastError()));
    if (!registerSqliteExactSum(connection->database()))
      return fail(QStringLiteral("无法在 SQLite 数据库 %1 上注册精确求和函数").arg(target));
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
  if (dialect_ != Dialect::Postgres || !end.isValid() || end.toString(format) != endText || next.year() > 9999)
    return asText;
  return SqlFragment(QStringLiteral("(CASE WHEN %1 >= DATE '1000-01-01' AND %1 < DATE '10000-01-01' THEN %1 < ? ELSE ")
                         .arg(column),
                     {next.toString(Qt::ISODate)}) +
         asText + " END)";
}

QString SqlConnection::exactSum(const QString& expression) const {
  if (dialect_ == Dialect::Postgres) return QStringLiteral("sum(%1)").arg(expression);
  return QStringLiteral("xl_exact_sum(%1)").arg(expression);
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

std::optional<std::vector<QVariant>> SqlConnection::selectRow(const QString& sql, const std::vector<Value>& params) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  lastRowCount_ = 0;
  if (!prepareAndBind(query, sql, params) || !query.exec()) {
    lastError_ = query.lastError().text();
    sqlStatus_ = kError;
    return std::nullopt;
  }
  if (!query.next()) {
    sqlStatus_ = kNotFound;
    return std::nullopt;
  }
  std::vector<QVariant> row;
  const int n = query.record().count();
  row.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) row.push_back(query.value(i));
  lastRowCount_ = 1;
  while (query.next()) ++lastRowCount_;
  sqlStatus_ = kFound;
  return row;
}

std::optional<std::vector<std::vector<QVariant>>> SqlConnection::selectRows(const QString& sql,
                                                                            const std::vector<Value>& params) {
  QSqlQuery query(database());
  query.setForwardOnly(true);
  if (!prepareAndBind(query, sql, params) || !query.exec()) {
    lastError_ = query.lastError().text();
    sqlStatus_ = kError;
    return std::nullopt;
  }
  std::vector<std::vector<QVariant>> rows;
  while (query.next()) {
    const int n = query.record().count();
    std::vector<QVariant> row;
    row.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) row.push_back(query.value(i));
    rows.push_back(std::move(row));
  }
  sqlStatus_ = rows.empty() ? kNotFound : kFound;
  return rows;
}

long long SqlConnection::execute(const QString& sql, const std::vector<Value>& params) {
  QSqlQuery query(database());
  // PostgreSQL prepares only plannable statements: DDL and SET run directly.
  const bool ok = params.empty() ? query.exec(sql) : prepareAndBind(query, sql, params) && query.exec();
  if (!ok) {
    lastError_ = query.lastError().text();
    sqlStatus_ = kError;
    return -1;
  }
  sqlStatus_ = kFound;
  return query.numRowsAffected();
}

bool SqlConnection::executeScript(const QString& script) {
  for (const QString& statement : script.split(u';', Qt::SkipEmptyParts)) {
    if (statement.trimmed().isEmpty()) continue;
    QSqlQuery query(database());
    if (!query.exec(statement)) {
      lastError_ = query.lastError().text();
      sqlStatus_ = kError;
      return false;
    }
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
    lastError_ = database().lastError().text();
    sqlStatus_ = kError;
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
    lastError_ = database().lastError().text();
    sqlStatus_ = kError;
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
  if (!ok) lastError_ = database().lastError().text();
  return ok;
}

Decimal decimalFromSql(const QVariant& v) {
  if (v.isNull() || !v.isValid()) return Decimal();
  switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
      return Decimal::fromDouble(v.toDouble());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
      return Decimal(v.toLongLong());
    default:
      return Decimal::fromText(v.toString());
  }
}

Int intFromSql(const QVariant& v) { return decimalFromSql(v).toInt(); }

QString textFromSql(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

Value valueFromSql(const QVariant& v, SqlType type) {
  if (v.isNull() || !v.isValid()) return Value();
  if (type == SqlType::Text || type == SqlType::DateTime) return Value(v.toString());
  return Value(decimalFromSql(v));
}

}  // namespace xl
