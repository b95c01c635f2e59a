#include "engine/sqlite_linked_classes.h"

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

}  // namespace

bool registerSqliteLinkedClasses(sqlite3* connection) {
  return sqlite3_create_function_v2(connection, "xl_linked_classes", 5, SQLITE_UTF8, nullptr, nullptr,
                                    linkedClassesStep, linkedClassesFinal, nullptr) == SQLITE_OK;
}

}  // namespace xl
