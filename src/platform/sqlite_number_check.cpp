/*
 * Registers an SQL function that walks a row's values beside a string of kinds and answers 1 at
 * the first value that cannot be read as a number. The test of a single value stands apart, so
 * other code can call it directly.
 */
#include "platform/sqlite_number_check.h"

#include "platform/sqlite_handle.h"

#include <sqlite3.h>

#include <cmath>

namespace xl {

namespace {

constexpr double kWholeLimit = 9.2233720368547758e18;  // 2^63

}  // namespace

bool unreadableSqliteNumber(char kind, sqlite3_value* value) {
  switch (sqlite3_value_type(value)) {
    case SQLITE_TEXT:
    case SQLITE_BLOB:
      return true;
    case SQLITE_FLOAT: {
      const double v = sqlite3_value_double(value);
      // Any kind but 'w' gets the infinity test alone.
      return kind == 'w' ? !(v > -kWholeLimit && v < kWholeLimit) : std::isinf(v);
    }
    default:
      return false;
  }
}

namespace {

void unreadableNumber(sqlite3_context* context, int argc, sqlite3_value** argv) {
  const auto* kinds = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
  // Keeps kinds[i - 1] below inside the string. The text is fetched before its byte count because
  // that call may convert the value.
  if (!kinds || sqlite3_value_bytes(argv[0]) != argc - 1)
    return sqlite3_result_error(context, "xl_unreadable_number: one kind per value", -1);
  for (int i = 1; i < argc; ++i) {
    if (unreadableSqliteNumber(kinds[i - 1], argv[i])) return sqlite3_result_int(context, 1);
  }
  sqlite3_result_int(context, 0);
}

}  // namespace

bool registerSqliteNumberCheck(const QSqlDatabase& db) {
  sqlite3* connection = sqliteHandle(db);
  return connection &&
         sqlite3_create_function_v2(connection, "xl_unreadable_number", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    unreadableNumber, nullptr, nullptr, nullptr) == SQLITE_OK;
}

}  // namespace xl
