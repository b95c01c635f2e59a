#pragma once

#include <QSqlDatabase>

namespace xl {

// The aggregates of the generation's passes on SQLite, each summing its
// values exactly as xl_exact_sum does (platform/sqlite_exact_sum.h).
//
// xl_class_sums(k, c1, ..., ck, v1, ..., vn) splits the rows into classes by
// which of the k conditions hold (a condition holds when it is a number other
// than 0; at most 64 conditions) and returns, as text, one line per class met:
// "key;rows;sum1;...;sumN", where bit i of the whole number key is set when
// condition i + 1 holds, rows is the number of the class's rows and each sum
// is the exact sum of that value over them, empty when it is NULL and "?"
// when a value was no finite number. Over no rows the text is empty.
//
// xl_keyed_class_sums(store, key, k, c1, ..., ck, v1, ..., vn) does the same
// and leaves each row's condition bits, by its key, in the store of that id
// (engine/sqlite_row_classes.h); a key that the store does not take (a
// whole number, or a text in a store of text keys) is not left.
// xl_attributed_class_sums(store, key, k, c1, ..., ck, v1, ..., vn) takes each
// row into the class its key has in the store, refined by its own k
// conditions: bit i of the class key is the store's bit i, and bit m + i is
// condition i + 1, where the store holds m conditions. A row whose key the
// store does not hold counts nowhere, as a row of no owner in a join.
//
// xl_shape_sums(store, key, row, k, s1, ..., sk, v1, ..., vn) splits the
// rows into shapes instead: rows whose k values s1 .. sk are alike (same
// type and bytes; NULL like NULL) share a shape. Its lines are those of the
// classes, the first field being the whole number `row` of the shape's first
// row instead of a key. With a store id other than 0 it leaves each row's
// shape, the index of its line, by its key in that store, as
// xl_keyed_class_sums does; SqliteRowClasses::finishShapes() turns the
// shapes into classes.
//
// xl_linked_classes(owners, key, store, linkKey, required) passes classes on
// along a table between owners and their rows: it leaves in `store`, by the
// row's linkKey, the class that the store `owners` holds for the row's key,
// when that class has every bit of the whole number `required`; its result
// is NULL. Rows attributed to `store` then take the owners' classes as if
// joined to the owners through this table.
//
// Installs them on an open SQLite connection the first time it is asked
// to; false when the driver gives no handle.
bool installSqliteClassSums(const QSqlDatabase& db);

}  // namespace xl
