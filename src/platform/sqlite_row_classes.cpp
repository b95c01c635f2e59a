/*
 * Keeps stores of row classes in one process-wide registry, where an owning object creates its
 * store, and erases it when destroyed, while other code finds it by number. A store is reset,
 * filled in any key order, then sorted and checked for duplicate keys by finish(), after which
 * lookups search it. Each lookup starts from the caller's hint and falls back to a binary search.
 */
#include "platform/sqlite_row_classes.h"

#include <QtGlobal>

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace xl {

namespace {

// The mutex guards the counter and the map, not what a store holds. Ids count up from 1 and are
// not handed out again, so the id of a destroyed store finds nothing.
struct Registry {
  std::mutex mutex;
  long long lastId = 0;
  std::map<long long, std::unique_ptr<RowClassStore>> stores;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Finds the row whose key `order` places at 0 among rows sorted by key
// (`order(row)`: below 0 when the row's key is less than the one sought),
// first at `hint` and next to it, else by binary search. Leaves `hint` at
// the row found, or at the last row whose key is less.
template <typename Order>
std::optional<unsigned long long> findSorted(const RowClassStore& store, size_t& hint, Order order) {
  const auto& rows = store.rows;
  if (hint < rows.size()) {
    const int here = order(hint);
    if (here == 0) return rows[hint].second;
    if (here < 0) {
      // Past the last row the next key counts as greater, so a key beyond all rows is known to be
      // missing without a search.
      const int next = hint + 1 < rows.size() ? order(hint + 1) : 1;
      if (next == 0) return rows[++hint].second;
      if (next > 0) return std::nullopt;
    }
  }
  size_t low = 0, high = rows.size();  // the first row not less is in [low, high]
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (order(middle) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  // With keys 10, 20, 30, a search for 25 ends at low = 2 and leaves the hint at 20, so a
  // following lookup of 30 finds it as the neighbour.
  hint = low > 0 ? low - 1 : 0;
  if (low == rows.size() || order(low) != 0) return std::nullopt;
  hint = low;
  return rows[low].second;
}

int compared(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

}  // namespace

SqliteRowClasses::SqliteRowClasses(bool textKeys) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  id_ = ++r.lastId;
  auto store = std::make_unique<RowClassStore>();
  store->textKeys = textKeys;
  r.stores.emplace(id_, std::move(store));
}

SqliteRowClasses::~SqliteRowClasses() {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  r.stores.erase(id_);
}

// The pointer outlives the lock: each store is its own heap object and stays put until its owner's
// destructor erases it.
RowClassStore* findRowClassStore(long long id) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  const auto found = r.stores.find(id);
  return found == r.stores.end() ? nullptr : found->second.get();
}

void SqliteRowClasses::reset() {
  RowClassStore* store = findRowClassStore(id_);
  Q_ASSERT_X(store, "SqliteRowClasses", "the store lives as long as its owner");
  store->rows.clear();
  store->texts.clear();
  store->conditions = 0;
  store->ready = false;
}

void SqliteRowClasses::release() {
  RowClassStore* store = findRowClassStore(id_);
  // Clearing keeps the capacity, so the shrinking has to come after it.
  reset();
  store->rows.shrink_to_fit();
  store->texts.shrink_to_fit();
}

bool SqliteRowClasses::finish() {
  RowClassStore* store = findRowClassStore(id_);
  auto& rows = store->rows;
  auto less = [&](const auto& a, const auto& b) {
    return store->textKeys ? compared(store->textOf(a.first), store->textOf(b.first)) < 0 : a.first < b.first;
  };
  // Rows that arrive in key order skip the sort. Sorting moves only the pairs, so the places of
  // text keys stay right.
  if (!std::is_sorted(rows.begin(), rows.end(), less)) std::sort(rows.begin(), rows.end(), less);
  const auto same = [&](const auto& a, const auto& b) { return !less(a, b) && !less(b, a); };
  // Equal keys are neighbours once sorted, so comparing adjacent rows finds every duplicate.
  if (std::adjacent_find(rows.begin(), rows.end(), same) != rows.end()) return false;
  store->ready = true;
  return true;
}

bool SqliteRowClasses::finishShapes(const std::vector<unsigned long long>& classOfShape, int conditions) {
  RowClassStore* store = findRowClassStore(id_);
  for (auto& row : store->rows) {
    Q_ASSERT(row.second < classOfShape.size());
    // Overwrites the shape in place, so this can run only once per fill: with classes {4, 1, 6},
    // shape 2 becomes 6.
    row.second = classOfShape[row.second];
  }
  store->conditions = conditions;
  return finish();
}

bool RowClassStore::addText(std::string_view key, unsigned long long bits) {
  if (texts.size() + sizeof(uint32_t) + key.size() > static_cast<size_t>(LLONG_MAX)) return false;
  // The place is taken before the append: in an empty store "ab" gets place 0 and fills 4 + 2
  // bytes, so the next key gets place 6.
  rows.emplace_back(static_cast<long long>(texts.size()), bits);
  const auto length = static_cast<uint32_t>(key.size());
  texts.append(reinterpret_cast<const char*>(&length), sizeof length);
  texts.append(key);
  return true;
}

std::string_view RowClassStore::textOf(long long place) const {
  const auto at = static_cast<size_t>(place);
  uint32_t length = 0;
  // Copied out because a place such as 6 need not be aligned for a uint32_t. The view returned
  // below points into texts and does not survive a later change to it.
  std::memcpy(&length, texts.data() + at, sizeof length);
  return std::string_view(texts).substr(at + sizeof length, length);
}

// Neither lookup tests ready; the search relies on the order that finish() gives.
std::optional<unsigned long long> RowClassStore::findWhole(long long key, size_t& hint) const {
  return findSorted(*this, hint, [&](size_t row) {
    return rows[row].first < key ? -1 : rows[row].first > key ? 1 : 0;
  });
}

std::optional<unsigned long long> RowClassStore::findText(std::string_view key, size_t& hint) const {
  return findSorted(*this, hint, [&](size_t row) { return compared(textOf(rows[row].first), key); });
}

}  // namespace xl
