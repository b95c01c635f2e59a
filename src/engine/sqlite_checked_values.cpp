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
  const QString kinds =
      QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[at])), sqlite3_value_bytes(argv[at]));
  const qsizetype separator = kinds.indexOf(u';');
  bool counted = false;
  const int own = separator < 0 ? -1 : QStringView(kinds).left(separator).toInt(&counted);
  const int end = at + 2 + own;
  if (!counted || own < 0 || end > argc) return -1;
  at_ = at;
  tested_.clear();
  for (QStringView entry : QStringView(kinds).mid(separator + 1).split(u',', Qt::SkipEmptyParts)) {
    bool valid = false;
    const int index = entry.mid(1).toInt(&valid);
    const char kind = static_cast<char>(entry.front().toLatin1());
    if (!valid || index < 0 || index >= argc || (kind != 'w' && kind != 'd')) return -1;
    tested_.emplace_back(kind, index);
  }
  return end;
}

void SqliteCheckedValues::check(sqlite3_value** argv) {
  if (unreadableRow_) return;
  for (const auto& [kind, index] : tested_)
    if (unreadable(kind, argv[index])) {
      unreadableRow_ = sqlite3_value_int64(argv[at_ + 1]);
      return;
    }
}

void SqliteCheckedValues::appendLine(QString& text) const {
  if (unreadableRow_) text += u'!' + QString::number(*unreadableRow_) + u'\n';
}

}  // namespace xl
