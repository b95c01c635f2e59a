#include "engine/sqlite_class_sums.h"

#include "engine/sqlite_checked_values.h"
#include "engine/sqlite_class_totals.h"
#include "engine/sqlite_store_keys.h"

#include <optional>
#include <vector>

namespace xl {

namespace {

// The classes met so far, in the order first met, keyed by their condition bits.
struct ClassSums {
  int conditions = -1;
  ClassTable classes;
  std::vector<ClassTotals> totals;  // by the classes' indexes
  RowClassStore* store = nullptr;   // keyed and attributed rows: the rows' classes by key
  size_t lastOwner = 0;             // attributed rows: where the previous row's key was found
  SqliteCheckedValues checked;
  int values = 0;  // the index of the first summed value
};

constexpr int kMaxConditions = 64;

// How a row finds its class.
enum class RowClass {
  Own,         // by its own conditions
  Keyed,       // by its own conditions, left in the store by its key
  Attributed,  // by the class its key has in the store and its own conditions
};

// The arguments, after `first` of the keyed forms: k, then c1 .. ck, then
// the checked values (SqliteCheckedValues), then v1 .. vn; a condition holds
// when it is a number other than 0 (NULL does not hold). The keyed forms'
// first two arguments are the store's id and the row's key; a key that the
// store does not take (storeKey) is no key. An attributed row is checked
// only when it has an owner, as a join reads only those.
void classSumsStep(sqlite3_context* context, int argc, sqlite3_value** argv, RowClass kind) {
  ClassSums* state = aggregateState<ClassSums>(context, true);
  if (!state) return sqlite3_result_error_nomem(context);
  const int first = kind == RowClass::Own ? 0 : 2;
  if (state->conditions < 0) {
    const long long k = sqlite3_value_int64(argv[first]);
    if (k < 0 || k > kMaxConditions || first + k >= argc)
      return sqlite3_result_error(context, "xl_class_sums: bad number of conditions", -1);
    state->values = state->checked.start(argc, argv, first + 1 + static_cast<int>(k));
    if (state->values < 0) return sqlite3_result_error(context, "xl_class_sums: bad checked values", -1);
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
  state->checked.check(argv);
  for (int i = 0; i < k; ++i) {
    sqlite3_value* condition = argv[first + 1 + i];
    if (sqlite3_value_type(condition) != SQLITE_NULL && sqlite3_value_double(condition) != 0)
      key |= 1ULL << (shift + i);
  }
  if (kind == RowClass::Keyed && rowKey) keep(*state->store, *rowKey, state->store->classes.indexOf(key));
  const uint32_t c = state->classes.indexOf(key);
  if (c == state->totals.size()) state->totals.emplace_back(argc - state->values);
  state->totals[c].addRow(argc, argv, state->values);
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

// A line's key: the class's condition bits.
unsigned long long classKey(const ClassSums& state, size_t c) { return state.classes.bits(static_cast<uint32_t>(c)); }

}  // namespace

bool registerSqliteClassSums(sqlite3* connection) {
  const auto lines = classLinesFinal<ClassSums, classKey>;
  return sqlite3_create_function_v2(connection, "xl_class_sums", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    nullptr, ownClassSumsStep, lines, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "xl_keyed_class_sums", -1, SQLITE_UTF8, nullptr, nullptr,
                                    keyedClassSumsStep, lines, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(connection, "xl_attributed_class_sums", -1, SQLITE_UTF8, nullptr, nullptr,
                                    attributedClassSumsStep, lines, nullptr) == SQLITE_OK;
}

}  // namespace xl
