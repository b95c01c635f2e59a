#pragma once

struct sqlite3;

namespace xl {

// SQLite's aggregates that sort a pass's rows into classes by its
// conditions, each summing its values exactly as xl_exact_sum does
// (platform/sqlite_exact_sum.h).
//
// xl_class_sums(k, c1, ..., ck, kinds, row, x1, ..., xc, v1, ..., vn) splits
// the rows into classes by which of the k conditions hold (a condition holds
// when it is a number other than 0; at most 64 conditions) and returns, as
// text, one line per class met: "key;rows;sum1;...;sumN", where bit i of the
// whole number key is set when condition i + 1 holds, rows is the number of
// the class's rows and each sum is the exact sum of that value over them,
// empty when it is NULL and "?" when a value was no finite number. Each
// row's checked values (kinds, row, x1 .. xc: engine/sqlite_checked_values.h)
// are tested; the first row with one that is no number adds a last line
// "!row" with its id. Over no rows the text is empty.
//
// xl_keyed_class_sums(store, key, k, c1, ..., ck, kinds, row, x1, ..., xc,
// v1, ..., vn) does the same and leaves each row's condition bits, by its
// key, in the store of that id (engine/sqlite_row_classes.h); a key that
// the store does not take (a whole number, or a text in a store of text
// keys) is not left.
//
// xl_attributed_class_sums(store, key, k, c1, ..., ck, kinds, row, x1, ...,
// xc, v1, ..., vn) takes each row into the class its key has in the store,
// refined by its own k conditions: bit i of the class key is the store's
// bit i, and bit m + i is condition i + 1, where the store holds m
// conditions. A row whose key the store does not hold counts nowhere, as a
// row of no owner in a join, and its values are not checked.
//
// Registers the three on `connection`; false when SQLite refuses one.
bool registerSqliteClassSums(sqlite3* connection);

}  // namespace xl
