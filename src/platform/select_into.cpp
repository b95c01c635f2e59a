/*
 * Copies one result row into typed targets, numbers passing through Decimal. selectInto() wants a
 * row count of exactly one; assignRow() then fills the targets in order, starting at a given
 * column, and stops at the first value that does not convert, so earlier targets keep what they
 * were just given.
 */
#include "platform/select_into.h"

namespace xl {

bool SelectTarget::assign(const QVariant& value) const {
  if (auto* text = std::get_if<QString*>(&target_)) {
    **text = textFromSql(value);
    return true;
  }
  const std::optional<Decimal> number = numberFromSql(value);
  if (!number) return false;
  if (auto* i = std::get_if<Int*>(&target_)) {
    // Refused here because toInt() would turn an oversized number into NULL; a real NULL passes,
    // and 2.5 is stored as 3.
    if (!number->fitsInt()) return false;
    **i = number->toInt();
  } else {
    *std::get<Decimal*>(target_) = number->rounded(kReadFractionDigits);
  }
  return true;
}

bool selectInto(SqlConnection& db, const QString& sql, const std::vector<Value>& params,
                const std::vector<SelectTarget>& targets) {
  std::optional<std::vector<QVariant>> row = db.selectRow(sql, params);
  if (!row || db.lastRowCount() != 1) return false;
  return assignRow(db, *row, 0, targets, sql);
}

bool assignRow(SqlConnection& db, const std::vector<QVariant>& row, size_t first,
               const std::vector<SelectTarget>& targets, const QString& sql) {
  if (row.size() < first + targets.size()) return false;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i].assign(row[first + i])) {
      db.recordError(QStringLiteral("查询结果第 %1 列的值 \"%2\" 不是可用的数字：%3")
                         .arg(first + i + 1)
                         .arg(row[first + i].toString(), sql.simplified()));
      return false;
    }
  }
  return true;
}

}  // namespace xl
