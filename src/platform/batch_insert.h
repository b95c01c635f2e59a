#pragma once

#include "platform/sql_connection.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <optional>
#include <span>
#include <vector>

namespace xl {

// Loads many rows into one table: the rows gather in memory and go to the
// database many at a time, through a statement prepared once and reused
// with fresh bound values (SqlConnection::insertRowsSql). finish() writes
// the rest. Runs inside the caller's transaction.
class BatchInsert {
public:
  BatchInsert(SqlConnection& db, const QString& table, const QStringList& columns);

  // Adds a row, its values in column order. False when a statement failed
  // (or the row has the wrong number of values); lastError() tells why.
  bool add(std::initializer_list<QVariant> row);
  bool add(std::span<const QVariant> row);
  // Writes the rows still waiting.
  bool finish();

  QString lastError() const { return lastError_; }

private:
  bool write(QSqlQuery& statement);

  SqlConnection& db_;
  QString table_;
  QStringList columns_;
  int rowsPerStatement_;
  std::optional<QSqlQuery> fullStatement_;
  std::vector<QVariant> pending_;
  QString lastError_;
};

}  // namespace xl
