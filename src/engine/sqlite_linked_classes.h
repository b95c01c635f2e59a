#pragma once

struct sqlite3;

namespace xl {

// SQLite's aggregate that passes the classes of a pass's rows on along a
// table between them and the rows attributed to them.
//
// xl_linked_classes(owners, key, store, linkKey, required, kinds, row, x1,
// ..., xc) leaves in `store`, by the row's linkKey, the class that the store
// `owners` holds for the row's key, when that class has every bit of the
// whole number `required`. It tests the checked values x1 .. xc of every
// row (engine/sqlite_checked_values.h); its result is the id of the first
// row whose values are no numbers, or NULL. Rows attributed to `store`
// (xl_attributed_class_sums) then take the owners' classes as if joined to
// the owners through this table.
//
// Registers it on `connection`; false when SQLite refuses it.
bool registerSqliteLinkedClasses(sqlite3* connection);

}  // namespace xl
