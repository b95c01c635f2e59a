#pragma once

#include <QSqlDatabase>

struct sqlite3;

namespace xl {

// The SQLite connection behind an open Qt SQLite database, for registering
// functions on it; nullptr when the driver gives none.
sqlite3* sqliteHandle(const QSqlDatabase& db);

}  // namespace xl
