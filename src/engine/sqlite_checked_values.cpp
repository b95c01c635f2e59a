#include "engine/sqlite_checked_values.h"

#include "platform/decimal.h"
#include "platform/sqlite_number_check.h"

#include <QString>

namespace xl {

namespace {

// Whether `value` is no number that the report reads, as it reads values
// (numberFromSql): a text is read by its digits, so that a column declared
// as text holding numbers gives the same figures; only what
// xl_unreadable_number finds is parsed.
bool unreadable(char kind, sqlite3_value* value) {
  if (!unreadableSqliteNumber(kind, value)) return false;
  if (sqlite3_value_type(value) == SQLITE_FLOAT) return true;
  const QString text =
      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(value)), sqlite3_value_bytes(value));
  if (text.trimmed().isEmpty()) return true;
  const std::optional<Decimal> number = Decimal::parse(text);
  return !number || number->isNull() || (kind == 'w' && !number->fitsInt());
}

}  // namespace

int SqliteCheckedValues::start(int argc, sqlite3_value** argv, int at) {
  if (at + 1 >= argc || sqlite3_value_type(argv[at]) != SQLITE_TEXT) return -1;
  const auto* kinds = reinterpret_cast<const char*>(sqlite3_value_text(argv[at]));
  kinds_.assign(kinds, static_cast<size_t>(sqlite3_value_bytes(argv[at])));
  at_ = at;
  const int end = at + 2 + static_cast<int>(kinds_.size());
  return end <= argc ? end : -1;
}

void SqliteCheckedValues::check(sqlite3_value** argv) {
  if (unreadableRow_) return;
  for (size_t i = 0; i < kinds_.size(); ++i)
    if (unreadable(kinds_[i], argv[at_ + 2 + static_cast<int>(i)])) {
      unreadableRow_ = sqlite3_value_int64(argv[at_ + 1]);
      return;
    }
}

void SqliteCheckedValues::appendLine(QString& text) const {
  if (unreadableRow_) text += u'!' + QString::number(*unreadableRow_) + u'\n';
}

}  // namespace xl
