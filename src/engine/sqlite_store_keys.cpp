/*
 * Turns an SQL value into the key a store compares by, then files or looks up a row's class under
 * it, by text or whole number as the store's textKeys says.
 */
#include "engine/sqlite_store_keys.h"

#include <cmath>

namespace xl {

std::optional<StoreKey> storeKey(const RowClassStore& store, sqlite3_value* key) {
  const int type = sqlite3_value_type(key);
  if (type == SQLITE_NULL || type == SQLITE_BLOB) return std::nullopt;
  if (store.textKeys) {
    // The text is fetched before its length, as fetching may convert the value. The view points
    // into SQLite's memory, so the key must be used while the value lives.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(key));
    return StoreKey{0, std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(key)))};
  }
  if (sqlite3_value_numeric_type(key) == SQLITE_INTEGER) return StoreKey{sqlite3_value_int64(key), {}};
  if (sqlite3_value_type(key) == SQLITE_FLOAT) {
    constexpr double kWholeLimit = 9.2233720368547758e18;  // 2^63
    const double v = sqlite3_value_double(key);
    // 42.0 gives 42 and 42.5 no key; the limits keep the cast within range.
    if (std::floor(v) == v && v > -kWholeLimit && v < kWholeLimit) return StoreKey{static_cast<long long>(v), {}};
  }
  return std::nullopt;
}

void keep(RowClassStore& store, const StoreKey& key, uint32_t classIndex) {
  if (store.textKeys)
    store.addText(key.text, classIndex);
  else
    store.addWhole(key.whole, classIndex);
}

std::optional<unsigned long long> ownerClass(const RowClassStore& store, const StoreKey& key, size_t& hint) {
  if (store.textKeys) return store.findText(key.text, hint);
  return store.findWhole(key.whole, hint);
}

}  // namespace xl
