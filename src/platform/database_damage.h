#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xl {

// A piece of damage that a database's own check found in a table or one of
// its indexes, in the database's words ("row 255 missing from index
// dbj029_order").
struct DamageFinding {
  QString table;
  QString text;
};

// What a check of tables for damage came to.
struct DamageCheck {
  bool available = true;  // false where the database offers no check the program may run
  std::vector<DamageFinding> findings;
};

// Checks `tables` and their indexes for damage.
//
// SQLite: PRAGMA integrity_check of each table, which reads every row and
// compares every index with its table (quick_check does not compare them,
// and misses a row that an index lacks, which makes a lookup by that index
// miss it too).
//
// PostgreSQL: the amcheck extension's bt_index_check of each table's B-tree
// indexes, where the extension is installed (installing it takes rights the
// program does not assume); otherwise no check is available. amcheck tells
// of damage by failing its statement.
//
// nullopt when a statement of the check fails; the connection recorded the
// failure as every failure (lastError()).
std::optional<DamageCheck> checkForDamage(SqlConnection& db, const QStringList& tables);

}  // namespace xl
