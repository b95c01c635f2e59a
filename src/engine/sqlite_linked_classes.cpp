#include "engine/sqlite_linked_classes.h"

#include "engine/sqlite_checked_values.h"
#include "engine/sqlite_store_keys.h"
#include "platform/sqlite_exact_sum.h"

#include <optional>

namespace xl {

namespace {

// Rows that pass their owners' classes on to the rows linked to them.
struct LinkedClasses {
  RowClassStore* owners = nullptr;
  RowClassStore* store = nullptr;
  size_t lastOwner = 0;  // where the previous row's owner was found
  SqliteCheckedValues checked;
};

// xl_linked_classes(owners, key, store, linkKey, required, kinds, row, x1,
// ..., xc): leaves in `store`, by the row's linkKey, the class that `owners`
// gives the row's key, when that class has every bit of `required`. A row
// whose key or link key its store does not take (storeKey), or of no owner,
// is left nowhere. Every row's checked values are tested, since a key that
// is no number finds no owner.
void linkedClassesStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  LinkedClasses* state = aggregateState<LinkedClasses>(context, true);
  if (!state) return sqlite3_result_error_nomem(context);
  if (!state->store) {
    state->owners = findRowClassStore(sqlite3_value_int64(argv[0]));
    RowClassStore* store = findRowClassStore(sqlite3_value_int64(argv[2]));
    if (!state->owners || !store)
      return sqlite3_result_error(context, "xl_linked_classes: no such store of rows' classes", -1);
    if (!state->owners->ready)
      return sqlite3_result_error(context, "xl_linked_classes: the rows' classes were not read", -1);
    if (state->checked.start(argc, argv, 5) != argc)
      return sqlite3_result_error(context, "xl_linked_classes: bad checked values", -1);
    store->conditions = state->owners->conditions;
    state->store = store;
  }
  state->checked.check(argv);
  const std::optional<StoreKey> ownerKey = storeKey(*state->owners, argv[1]);
  const std::optional<StoreKey> linkKey = storeKey(*state->store, argv[3]);
  if (!ownerKey || !linkKey) return;
  const std::optional<unsigned long long> owner = ownerClass(*state->owners, *ownerKey, state->lastOwner);
  const auto required = static_cast<unsigned long long>(sqlite3_value_int64(argv[4]));
  if (!owner || (*owner & required) != required) return;
  keep(*state->store, *linkKey, state->store->classes.indexOf(*owner));
}

// NULL, or the id of the first row whose checked values were no numbers.
void linkedClassesFinal(sqlite3_context* context) {
  const LinkedClasses* state = aggregateState<LinkedClasses>(context, false);
  const std::optional<long long> unreadable = state ? state->checked.unreadableRow() : std::nullopt;
  releaseAggregateState<LinkedClasses>(context);
  if (unreadable)
    sqlite3_result_int64(context, *unreadable);
  else
    sqlite3_result_null(context);
}

}  // namespace

bool registerSqliteLinkedClasses(sqlite3* connection) {
  return sqlite3_create_function_v2(connection, "xl_linked_classes", -1, SQLITE_UTF8, nullptr, nullptr,
                                    linkedClassesStep, linkedClassesFinal, nullptr) == SQLITE_OK;
}

}  // namespace xl
