#pragma once

#include <QSqlDatabase>

namespace xl {

// Registers on an open SQLite connection the aggregate
//
//   xl_row_digest(v1, ..., vn)
//
// a 64-bit digest of a set of rows that does not depend on their order: the
// sum, wrapping, of a hash of each row's values. Read over a table and over
// one of its indexes with the index's columns and the row id, it is the same
// exactly when (up to a chance of 2^-64) the index holds one entry for each
// row, with the row's values: an index that lacks a row, holds one twice, or
// holds old values of one differs. A number is hashed by its value, so that
// a real with no fraction equals the integer that an index may keep for it.
//
// False when the driver gives no handle.
bool registerSqliteRowDigest(const QSqlDatabase& db);

}  // namespace xl
