#pragma once

#include "platform/sql_connection.h"
#include "platform/sql_fragment.h"

#include <QString>

namespace xl {

// What a database tells at once about where one station's rows lie, so
// that the report's statements choose how to reach them from the database
// itself rather than from the planner's statistics, which a dealer's file
// may lack (without them SQLite reads a station that is alone in its file
// through its station index, row by row, where a scan of the table costs
// less) or which lead the planner to read every station's rows (PostgreSQL
// hash-joins all stations' work items to a station's orders). Each asks the
// catalogue or two index seeks; a failure is recorded on `db`, whose read
// then fails, and answers false.

// Whether `table` has an index over all its rows (not partial) whose first
// column is `column`.
bool hasIndexLeadingWith(SqlConnection& db, const QString& table, const QString& column);

// Whether `table` holds rows of a station other than `station` in its
// station column cgsh, as an index leading with that column tells. False
// where no index does: no statement could then reach the station's rows
// without reading the others'.
bool holdsOtherStations(SqlConnection& db, const QString& table, const QString& station);

// The rows of a table that a pass attributes to their owners by a key, as
// the FROM and WHERE clauses of its statement; `byOwners` when they are
// only those whose key is among the station's owners' keys.
struct OwnedRows {
  SqlFragment rows;
  bool byOwners = false;
};

// The rows of `table` (alias `alias`) that belong to owners by `key`: where
// `ownersShared` (the owners' table holds other stations' rows) and an
// index leads with the key, those whose key is among `ownerKeys` (a SELECT
// of the station's owners' keys), sought through that index; otherwise
// every row, in one scan, whose rows of no owner count nowhere.
OwnedRows ownedRows(SqlConnection& db, bool ownersShared, const QString& table, const QString& alias,
                    const QString& key, const SqlFragment& ownerKeys);

}  // namespace xl
