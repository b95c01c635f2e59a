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

// Checks `tables` of a SQLite file for the damage that can hide rows from a
// read, at a fraction of checkForDamage()'s cost: in one read transaction
// per table, the table's rows and each of its indexes are read once, and
// each index's digest (xl_row_digest of the row id and the index's columns)
// must equal that of the rows. Reading every page of the table and of its
// indexes finds a damaged page; an index that lacks a row, holds one twice
// or holds a row's old values, and a table whose pages lose or repeat rows,
// show as a digest that differs. Where the digests differ or a page is
// damaged, checkForDamage() of the table gives the findings in SQLite's
// words. A table that this cannot compare (without indexes, WITHOUT ROWID,
// with an index on an expression or of some rows only) gets
// checkForDamage() whole. Nothing to check on PostgreSQL. nullopt when a
// statement fails other than on damage, recorded as checkForDamage() does.
std::optional<DamageCheck> checkForHiddenRows(SqlConnection& db, const QStringList& tables);

}  // namespace xl
