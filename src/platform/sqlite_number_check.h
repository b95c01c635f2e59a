#pragma once

#include <QSqlDatabase>

struct sqlite3_value;

namespace xl {

// SQLite keeps any value in any column. This registers on an open SQLite
// connection the test of whether a row's number columns hold values that
// cannot be read as numbers, in one call per row:
//
// xl_unreadable_number(kinds, v1, ..., vn) is 1 when some vi is a text or a
// blob; or, where the i-th character of `kinds` is 'w' (a whole-number
// column), a float that is not strictly between -2^63 and 2^63; or, where
// it is 'd' (a decimal column), an infinity. Otherwise 0: NULL, whole
// numbers and finite floats are numbers.
//
// False when the driver gives no handle.
bool registerSqliteNumberCheck(const QSqlDatabase& db);

// The test of one value of xl_unreadable_number, `kind` its character of
// `kinds`; the passes' aggregates test their checked values with it.
bool unreadableSqliteNumber(char kind, sqlite3_value* value);

}  // namespace xl
