#pragma once

#include <QSqlDatabase>

namespace xl {

// SQLite's own sum() adds binary floats, so a sum of amounts picks up
// noise in its last digits. This registers the aggregate
// xl_exact_sum(x) on an open SQLite connection: it takes each value as the
// decimal the database was given (a float at 15 significant digits) and
// adds exactly, returning the decimal text; NULL values add nothing and a
// sum over none is NULL, as with sum(). A value that is no finite number (a
// text such as "abc", an infinity) fails the statement. False when the driver gives no
// handle.
bool registerSqliteExactSum(const QSqlDatabase& db);

}  // namespace xl
