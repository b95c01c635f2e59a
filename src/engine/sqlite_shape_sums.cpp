#include "engine/sqlite_shape_sums.h"

#include "engine/sqlite_checked_values.h"
#include "engine/sqlite_class_totals.h"
#include "engine/sqlite_store_keys.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace xl {

namespace {

// The shapes met so far, in the order first met, keyed by the bytes of
// their values; each with the row id of its first row.
struct ShapeSums {
  int keys = -1;
  RowClassStore* store = nullptr;  // keyed rows: the rows' shapes by key
  std::string shape;               // the current row's shape, reused from row to row
  std::unordered_map<std::string, size_t> index;
  std::vector<long long> firstRows;
  std::vector<ClassTotals> totals;
  SqliteCheckedValues checked;
  int values = 0;  // the index of the first summed value
};

// Appends a value's type and bytes to a shape: values of different types
// or bytes make different shapes, as a value compares equal only to itself.
void appendShapeValue(std::string& shape, sqlite3_value* value) {
  const int type = sqlite3_value_type(value);
  shape.push_back(static_cast<char>(type));
  if (type == SQLITE_INTEGER) {
    const sqlite3_int64 v = sqlite3_value_int64(value);
    shape.append(reinterpret_cast<const char*>(&v), sizeof v);
  } else if (type == SQLITE_FLOAT) {
    const double v = sqlite3_value_double(value);
    shape.append(reinterpret_cast<const char*>(&v), sizeof v);
  } else if (type != SQLITE_NULL) {
    const auto* bytes = static_cast<const char*>(sqlite3_value_blob(value));
    const int length = sqlite3_value_bytes(value);
    shape.append(reinterpret_cast<const char*>(&length), sizeof length);
    if (length > 0) shape.append(bytes, static_cast<size_t>(length));
  }
}

// xl_shape_sums(store, key, row, k, s1, ..., sk, checked values, v1, ...,
// vn): store 0 keeps no rows' shapes.
void shapeSumsStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  ShapeSums* state = aggregateState<ShapeSums>(context, true);
  if (!state) return sqlite3_result_error_nomem(context);
  constexpr int first = 3;
  if (state->keys < 0) {
    const long long k = sqlite3_value_int64(argv[first]);
    if (k < 0 || first + k >= argc) return sqlite3_result_error(context, "xl_shape_sums: bad number of keys", -1);
    if (const long long id = sqlite3_value_int64(argv[0]); id != 0) {
      state->store = findRowClassStore(id);
      if (!state->store) return sqlite3_result_error(context, "xl_shape_sums: no such store of rows' classes", -1);
    }
    state->keys = static_cast<int>(k);
    state->values = state->checked.start(argc, argv, first + 1 + state->keys);
    if (state->values < 0) return sqlite3_result_error(context, "xl_shape_sums: bad checked values", -1);
  }
  const int k = state->keys;
  state->checked.check(argv);
  state->shape.clear();
  for (int i = 0; i < k; ++i) appendShapeValue(state->shape, argv[first + 1 + i]);
  auto found = state->index.find(state->shape);
  if (found == state->index.end()) {
    found = state->index.emplace(state->shape, state->totals.size()).first;
    state->firstRows.push_back(sqlite3_value_int64(argv[2]));
    state->totals.emplace_back(argc - state->values);
  }
  if (state->store)
    if (const std::optional<StoreKey> rowKey = storeKey(*state->store, argv[1]))
      keep(*state->store, *rowKey, static_cast<uint32_t>(found->second));
  state->totals[found->second].addRow(argc, argv, state->values);
}

// A line's key: the shape's first row.
long long shapeKey(const ShapeSums& state, size_t c) { return state.firstRows[c]; }

}  // namespace

bool registerSqliteShapeSums(sqlite3* connection) {
  return sqlite3_create_function_v2(connection, "xl_shape_sums", -1, SQLITE_UTF8, nullptr, nullptr, shapeSumsStep,
                                    classLinesFinal<ShapeSums, shapeKey>, nullptr) == SQLITE_OK;
}

}  // namespace xl
