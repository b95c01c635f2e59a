/*
 * Queues row values in one flat vector, row after row, and sends them through SQL text and value
 * binding supplied by the connection. add() executes the reusable full-size statement as soon as
 * enough rows wait, and finish() must be called last to send the remainder with a statement of its
 * own size. Both go through write(), which empties the queue only after a successful execution.
 */
#include "platform/batch_insert.h"

#include <QSqlError>

namespace xl {

BatchInsert::BatchInsert(SqlConnection& db, const QString& table, const QStringList& columns)
    : db_(db), table_(table), columns_(columns), rowsPerStatement_(db.rowsPerInsert(static_cast<int>(columns.size()))) {
  pending_.reserve(static_cast<size_t>(rowsPerStatement_) * static_cast<size_t>(columns_.size()));
}

bool BatchInsert::add(std::initializer_list<QVariant> row) {
  return add(std::span<const QVariant>(row.begin(), row.size()));
}

bool BatchInsert::add(std::span<const QVariant> row) {
  if (static_cast<qsizetype>(row.size()) != columns_.size()) {
    lastError_ = QStringLiteral("%1: %2 values for %3 columns").arg(table_).arg(row.size()).arg(columns_.size());
    return false;
  }
  // Values are counted, not rows: with 3 columns and 100 rows per statement, the 300th value
  // triggers the write.
  pending_.insert(pending_.end(), row.begin(), row.end());
  if (static_cast<qsizetype>(pending_.size()) < rowsPerStatement_ * columns_.size()) return true;
  if (!fullStatement_) {
    const QString sql = db_.insertRowsSql(table_, columns_, rowsPerStatement_);
    if (sql.isEmpty()) {
      lastError_ = db_.lastError();
      return false;
    }
    fullStatement_.emplace(db_.database());
    if (!fullStatement_->prepare(sql)) {
      lastError_ = QStringLiteral("%1: %2").arg(table_, fullStatement_->lastError().text());
      // An engaged optional counts as prepared, so a failed one must not remain.
      fullStatement_.reset();
      return false;
    }
  }
  return write(*fullStatement_);
}

bool BatchInsert::finish() {
  if (pending_.empty()) return true;
  // add() admits only full rows, so this division is exact: 250 waiting values in 5 columns are 50
  // rows.
  const QString sql =
      db_.insertRowsSql(table_, columns_, static_cast<int>(pending_.size() / static_cast<size_t>(columns_.size())));
  if (sql.isEmpty()) {
    lastError_ = db_.lastError();
    return false;
  }
  QSqlQuery rest(db_.database());
  if (!rest.prepare(sql)) {
    lastError_ = QStringLiteral("%1: %2").arg(table_, rest.lastError().text());
    return false;
  }
  return write(rest);
}

bool BatchInsert::write(QSqlQuery& statement) {
  db_.bindRows(statement, pending_, static_cast<int>(columns_.size()));
  if (!statement.exec()) {
    lastError_ = QStringLiteral("%1: %2").arg(table_, statement.lastError().text());
    return false;
  }
  pending_.clear();
  return true;
}

}  // namespace xl
