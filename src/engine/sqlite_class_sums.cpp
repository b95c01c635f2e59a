#include "engine/sqlite_class_sums.h"

#include "engine/sqlite_row_classes.h"
#include "platform/sqlite_exact_sum.h"
#include "platform/sqlite_handle.h"

#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace xl {

namespace {

// The rows of one class: how many, and the exact sum of each value.
struct ClassTotals {
  long long rows = 0;
  std::vector<ExactSum> sums;
};

// A class's totals for `values` summed values.
ClassTotals emptyTotals(int values) { return {0, std::vector<ExactSum>(static_cast<size_t>(values))}; }

// Counts a row in `totals` and adds its values, the arguments from `first` on.
void addRow(ClassTotals& totals, int argc, sqlite3_value** argv, int first) {
  ++totals.rows;
  for (int j = first; j < argc; ++j) addExactValue(totals.sums[static_cast<size_t>(j - first)], argv[j]);
}

// The classes met so far, in the order first met, keyed by their condition bits.
struct ClassSums {
  int conditions = -1;
  ClassTable classes;
  std::vector<ClassTotals> totals;  // by the classes' indexes
  RowClassStore* store = nullptr;   // keyed and attributed rows: the rows' classes by key
  size_t lastOwner = 0;             // attributed rows: where the previous row's key was found
};

constexpr int kMaxConditions = 64;

// How a row finds its class.
enum class RowClass {
  Own,         // by its own conditions
  Keyed,       // by its own conditions, left in the store by its key
  Attributed,  // by the class its key has in the store and its own conditions
};

// A row's key as the store takes it, matched as SQL matches key columns of
// different types: with a store of whole numbers, a value that SQLite's
// numeric affinity makes a whole number (a text "42" of a text column) or
// a float without fraction; with a store of texts, the text of any value (a
// whole number of an integer column as its digits). NULL, a blob and any
// other value are no key, as they equal no key of the other side.
struct StoreKey {
  long long whole = 0;
  std::string_view text;
};

std::optional<StoreKey> storeKey(const RowClassStore& store, sqlite3_value* key) {
  const int type = sqlite3_value_type(key);
  if (type == SQLITE_NULL || type == SQLITE_BLOB) return std::nullopt;
  if (store.textKeys) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(key));
    return StoreKey{0, std::string_view(text, static_cast<size_t>(sqlite3_value_bytes(key)))};
  }
  if (sqlite3_value_numeric_type(key) == SQLITE_INTEGER) return StoreKey{sqlite3_value_int64(key), {}};
  if (sqlite3_value_type(key) == SQLITE_FLOAT) {
    constexpr double kWholeLimit = 9.2233720368547758e18;  // 2^63
    const double v = sqlite3_value_double(key);
    if (std::floor(v) == v && v > -kWholeLimit && v < kWholeLimit) return StoreKey{static_cast<long long>(v), {}};
  }
  return std::nullopt;
}

// Leaves a row's class (or shape), the index that the store's classes
// know it by, under its key.
void keep(RowClassStore& store, const StoreKey& key, uint32_t classIndex) {
  if (store.textKeys)
    store.addText(key.text, classIndex);
  else
    store.addWhole(key.whole, classIndex);
}

// The owner row's condition bits for `key`; nullopt when the store has
// none. `hint` as RowClassStore's lookups take it.
std::optional<unsigned long long> ownerClass(const RowClassStore& store, const StoreKey& key, size_t& hint) {
  if (store.textKeys) return store.findText(key.text, hint);
  return store.findWhole(key.whole, hint);
}

// The arguments, after `first` of the keyed forms: k, then c1 .. ck, then
// v1 .. vn; a condition holds when it is a number other than 0 (NULL does
// not hold). The keyed forms' first two arguments are the store's id and
// the row's key; a key that the store does not take (storeKey) is no key.
void classSumsStep(sqlite3_context* context, int argc, sqlite3_value** argv, RowClass kind) {
  ClassSums* state = aggregateState<ClassSums>(context, true);
  if (!state) return sqlite3_result_error_nomem(context);
  const int first = kind == RowClass::Own ? 0 : 2;
  if (state->conditions < 0) {
    const long long k = sqlite3_value_int64(argv[first]);
    if (k < 0 || k > kMaxConditions || first + k >= argc)
      return sqlite3_result_error(context, "xl_class_sums: bad number of conditions", -1);
    if (kind != RowClass::Own) {
      state->store = findRowClassStore(sqlite3_value_int64(argv[0]));
      if (!state->store) return sqlite3_result_error(context, "xl_class_sums: no such store of rows' classes", -1);
      if (kind == RowClass::Keyed) {
        state->store->conditions = static_cast<int>(k);
      } else if (!state->store->ready) {
        return sqlite3_result_error(context, "xl_class_sums: the rows' classes were not read", -1);
      } else if (state->store->conditions + k > kMaxConditions) {
        return sqlite3_result_error(context, "xl_class_sums: bad number of conditions", -1);
      }
    }
    state->conditions = static_cast<int>(k);
  }
  const int k = state->conditions;
  std::optional<StoreKey> rowKey;
  if (kind != RowClass::Own) rowKey = storeKey(*state->store, argv[1]);
  unsigned long long key = 0;
  int shift = 0;
  if (kind == RowClass::Attributed) {
    if (!rowKey) return;
    const std::optional<unsigned long long> owner = ownerClass(*state->store, *rowKey, state->lastOwner);
    if (!owner) return;
    key = *owner;
    shift = state->store->conditions;
  }
  for (int i = 0; i < k; ++i) {
    sqlite3_value* condition = argv[first + 1 + i];
    if (sqlite3_value_type(condition) != SQLITE_NULL && sqlite3_value_double(condition) != 0)
      key |= 1ULL << (shift + i);
  }
  if (kind == RowClass::Keyed && rowKey) keep(*state->store, *rowKey, state->store->classes.indexOf(key));
  const uint32_t c = state->classes.indexOf(key);
  if (c == state->totals.size()) state->totals.push_back(emptyTotals(argc - first - 1 - k));
  addRow(state->totals[c], argc, argv, first + 1 + k);
}

void ownClassSumsStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  classSumsStep(context, argc, argv, RowClass::Own);
}
void keyedClassSumsStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  classSumsStep(context, argc, argv, RowClass::Keyed);
}
void attributedClassSumsStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  classSumsStep(context, argc, argv, RowClass::Attributed);
}

// One line per class: "key;rows;sum1;...;sumN", a sum empty when NULL and
// "?" when a summed value was no finite number.
void appendClassLine(QString& text, const QString& key, const ClassTotals& totals) {
  text += key + u';' + QString::number(totals.rows);
  for (const ExactSum& sum : totals.sums)
    text += u';' + (sum.unreadable ? QStringLiteral("?") : sum.any ? exactTotal(sum).toString() : QString());
  text += u'\n';
}

// The result of the aggregates: one line per class of `state`, keyed by
// `lineKey` (the class's bits, or the shape's first row).
template <typename State, auto lineKey>
void classLinesFinal(sqlite3_context* context) {
  const State* state = aggregateState<State>(context, false);
  QString text;
  if (state)
    for (size_t c = 0; c < state->totals.size(); ++c)
      appendClassLine(text, QString::number(lineKey(*state, c)), state->totals[c]);
  releaseAggregateState<State>(context);
  resultSqliteText(context, text);
}

// The shapes met so far, in the order first met, keyed by the bytes of
// their values; each with the row id of its first row.
struct ShapeSums {
  int keys = -1;
  RowClassStore* store = nullptr;  // keyed rows: the rows' shapes by key
  std::string shape;               // the current row's shape, reused from row to row
  std::unordered_map<std::string, size_t> index;
  std::vector<long long> firstRows;
  std::vector<ClassTotals> totals;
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

// xl_shape_sums(store, key, row, k, s1, ..., sk, v1, ..., vn): store 0 keeps
// no rows' shapes.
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
  }
  const int k = state->keys;
  state->shape.clear();
  for (int i = 0; i < k; ++i) appendShapeValue(state->shape, argv[first + 1 + i]);
  auto found = state->index.find(state->shape);
  if (found == state->index.end()) {
    found = state->index.emplace(state->shape, state->totals.size()).first;
    state->firstRows.push_back(sqlite3_value_int64(argv[2]));
    state->totals.push_back(emptyTotals(argc - first - 1 - k));
  }
  if (state->store)
    if (const std::optional<StoreKey> rowKey = storeKey(*state->store, argv[1]))
      keep(*state->store, *rowKey, static_cast<uint32_t>(found->second));
  addRow(state->totals[found->second], argc, argv, first + 1 + k);
}

// The lines' keys: a class's condition bits, a shape's first row.
unsigned long long classKey(const ClassSums& state, size_t c) { return state.classes.bits(static_cast<uint32_t>(c)); }
long long shapeKey(const ShapeSums& state, size_t c) { return state.firstRows[c]; }

// Rows that pass their owners' classes on to the rows linked to them.
struct LinkedClasses {
  RowClassStore* owners = nullptr;
  RowClassStore* store = nullptr;
  size_t lastOwner = 0;  // where the previous row's owner was found
};

// xl_linked_classes(owners, key, store, linkKey, required): leaves in
// `store`, by the row's linkKey, the class that `owners` gives the row's
// key, when that class has every bit of `required`. A row whose key or link
// key its store does not take (storeKey), or of no owner, is left nowhere. The
// result is NULL.
void linkedClassesStep(sqlite3_context* context, int, sqlite3_value** argv) {
  LinkedClasses* state = aggregateState<LinkedClasses>(context, true);
  if (!state) return sqlite3_result_error_nomem(context);
  if (!state->store) {
    state->owners = findRowClassStore(sqlite3_value_int64(argv[0]));
    RowClassStore* store = findRowClassStore(sqlite3_value_int64(argv[2]));
    if (!state->owners || !store)
      return sqlite3_result_error(context, "xl_linked_classes: no such store of rows' classes", -1);
    if (!state->owners->ready)
      return sqlite3_result_error(context, "xl_linked_classes: the rows' classes were not read", -1);
    store->conditions = state->owners->conditions;
    state->store = store;
  }
  const std::optional<StoreKey> ownerKey = storeKey(*state->owners, argv[1]);
  const std::optional<StoreKey> linkKey = storeKey(*state->store, argv[3]);
  if (!ownerKey || !linkKey) return;
  const std::optional<unsigned long long> owner = ownerClass(*state->owners, *ownerKey, state->lastOwner);
  const auto required = static_cast<unsigned long long>(sqlite3_value_int64(argv[4]));
  if (!owner || (*owner & required) != required) return;
  keep(*state->store, *linkKey, state->store->classes.indexOf(*owner));
}

void linkedClassesFinal(sqlite3_context* context) {
  releaseAggregateState<LinkedClasses>(context);
  sqlite3_result_null(context);
}

bool registerClassSums(const QSqlDatabase& db) {
  sqlite3* connection = sqliteHandle(db);
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return connection &&
         sqlite3_create_function_v2(connection, "xl_class_sums", -1, flags, nullptr, nullptr, ownClassSumsStep,
                                    classLinesFinal<ClassSums, classKey>, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "xl_keyed_class_sums", -1, SQLITE_UTF8, nullptr, nullptr,
                                    keyedClassSumsStep, classLinesFinal<ClassSums, classKey>, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "xl_attributed_class_sums", -1, SQLITE_UTF8, nullptr, nullptr,
                                    attributedClassSumsStep, classLinesFinal<ClassSums, classKey>,
                                    nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "xl_shape_sums", -1, SQLITE_UTF8, nullptr, nullptr, shapeSumsStep,
                                    classLinesFinal<ShapeSums, shapeKey>, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "xl_linked_classes", 5, SQLITE_UTF8, nullptr, nullptr,
                                    linkedClassesStep, linkedClassesFinal, nullptr) == SQLITE_OK;
}

}  // namespace

bool installSqliteClassSums(const QSqlDatabase& db) {
  // The driver lives as long as the connection: its property says that
  // this connection has the aggregates.
  static constexpr char kInstalled[] = "xl314ClassSums";
  QSqlDriver* driver = db.driver();
  if (driver->property(kInstalled).toBool()) return true;
  if (!registerClassSums(db)) return false;
  driver->setProperty(kInstalled, true);
  return true;
}

}  // namespace xl
