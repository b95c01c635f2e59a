#pragma once

struct sqlite3;

namespace xl {

// SQLite's aggregate that sorts a pass's rows into shapes, summing as the
// class aggregates do (engine/sqlite_class_sums.h).
//
// xl_shape_sums(store, key, row, k, s1, ..., sk, kinds, checkedRow, x1, ...,
// xc, v1, ..., vn) splits the rows into shapes: rows whose k values s1 .. sk
// are alike (same type and bytes; NULL like NULL) share a shape. Its lines
// are those of the classes, the first field being the whole number `row` of
// the shape's first row instead of a key, and its checked values are tested
// as theirs are. With a store id other than 0 it leaves each row's shape,
// the index of its line, by its key in that store, as xl_keyed_class_sums
// does; SqliteRowClasses::finishShapes() turns the shapes into classes.
//
// Registers it on `connection`; false when SQLite refuses it.
bool registerSqliteShapeSums(sqlite3* connection);

}  // namespace xl
