#include "platform/select_into.h"

namespace xl {

void SelectTarget::assign(const QVariant& value) const {
  if (auto* i = std::get_if<Int*>(&target_)) {
    **i = intFromSql(value);
  } else if (auto* d = std::get_if<Decimal*>(&target_)) {
    **d = decimalFromSql(value).rounded(kReadFractionDigits);
  } else {
    *std::get<QString*>(target_) = textFromSql(value);
  }
}

bool selectInto(SqlConnection& db, const QString& sql, const std::vector<Value>& params,
                const std::vector<SelectTarget>& targets) {
  std::optional<std::vector<QVariant>> row = db.selectRow(sql, params);
  if (!row || db.lastRowCount() != 1 || row->size() < targets.size()) return false;
  for (size_t i = 0; i < targets.size(); ++i) targets[i].assign((*row)[i]);
  return true;
}

}  // namespace xl
