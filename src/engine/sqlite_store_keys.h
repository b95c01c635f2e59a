#pragma once

#include "engine/sqlite_row_classes.h"

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace xl {

// A row's key as a store of rows' classes takes it, matched as SQL matches
// key columns of different types: with a store of whole numbers, a value
// that SQLite's numeric affinity makes a whole number (a text "42" of a
// text column) or a float without fraction; with a store of texts, the
// text of any value (a whole number of an integer column as its digits).
// NULL, a blob and any other value are no key, as they equal no key of the
// other side.
struct StoreKey {
  long long whole = 0;
  std::string_view text;
};

std::optional<StoreKey> storeKey(const RowClassStore& store, sqlite3_value* key);

// Leaves a row's class (or shape), the index that the store's classes
// know it by, under its key.
void keep(RowClassStore& store, const StoreKey& key, uint32_t classIndex);

// The owner row's condition bits for `key`; nullopt when the store has
// none. `hint` as RowClassStore's lookups take it.
std::optional<unsigned long long> ownerClass(const RowClassStore& store, const StoreKey& key, size_t& hint);

}  // namespace xl
