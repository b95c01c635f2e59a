/*
 * Keeps the stores of rows' classes in one process-wide registry and finds them by id, so that an
 * SQL function given a number can reach its store. A SqliteRowClasses object adds its store when
 * built and removes it when destroyed. A store takes keys and class indexes in whatever order the
 * rows come; finish() then sorts them and refuses repeated keys. The lookups search the sorted
 * rows and do not test ready themselves. The mutex guards the registry's map alone, not the
 * contents of a store.
 */
#include "engine/sqlite_row_classes.h"

#include <QtGlobal>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace xl {

namespace {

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
  // With keys 10, 20, 30 and the hint at 10, key 20 is found in the next row, key 15 is missing at
  // once as it lies between the two, and key 30 needs the binary search.
  if (hint < rows.size()) {
    const int here = order(hint);
    if (here == 0) return store.classes.bits(rows[hint].index());
    if (here < 0) {
      const int next = hint + 1 < rows.size() ? order(hint + 1) : 1;
      if (next == 0) return store.classes.bits(rows[++hint].index());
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
  hint = low > 0 ? low - 1 : 0;
  if (low == rows.size() || order(low) != 0) return std::nullopt;
  hint = low;
  return store.classes.bits(rows[low].index());
}

}  // namespace

SqliteRowClasses::SqliteRowClasses(bool textKeys) {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  // Ids start at 1, which leaves 0 free for xl_shape_sums to mean no store.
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

// The pointer stays good after the lock is given up, as adding or removing other stores does not
// move this one; it ends with the store's owner.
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
  store->classes.clear();
  store->conditions = 0;
  store->ready = false;
}

void SqliteRowClasses::release() {
  RowClassStore* store = findRowClassStore(id_);
  // Emptying comes first, as shrink_to_fit() can only drop capacity beyond the current size.
  reset();
  store->rows.shrink_to_fit();
  store->texts.shrink_to_fit();
  store->classes.releaseMemory();
}

bool SqliteRowClasses::finish() {
  RowClassStore* store = findRowClassStore(id_);
  auto& rows = store->rows;
  auto less = [&](const RowClassStore::Row& a, const RowClassStore::Row& b) {
    return store->textKeys ? store->textOf(a.key()) < store->textOf(b.key()) : a.key() < b.key();
  };
  // Rows that came in key order are spared the sort. With text keys only the rows move; their
  // bytes stay where they are in texts, so the places remain right.
  if (!std::is_sorted(rows.begin(), rows.end(), less)) std::sort(rows.begin(), rows.end(), less);
  const auto same = [&](const RowClassStore::Row& a, const RowClassStore::Row& b) {
    return !less(a, b) && !less(b, a);
  };
  // After the sort equal keys are neighbours. Returning here leaves ready false.
  if (std::adjacent_find(rows.begin(), rows.end(), same) != rows.end()) return false;
  store->ready = true;
  return true;
}

void SqliteRowClasses::absorb(SqliteRowClasses& part, uint32_t offset) {
  RowClassStore* store = findRowClassStore(id_);
  RowClassStore* from = findRowClassStore(part.id_);
  Q_ASSERT(store && from && store->textKeys == from->textKeys && !store->ready && !from->ready);
  // Taken before the texts are joined: with 12 bytes held here, the part's text at place 0 is
  // found at 12 afterwards. The class tables are not joined, so the moved indexes must fit the
  // table this store ends up with.
  const auto places = static_cast<long long>(store->texts.size());
  store->rows.reserve(store->rows.size() + from->rows.size());
  for (const RowClassStore::Row& row : from->rows)
    store->rows.push_back({store->textKeys ? row.key() + places : row.key(), row.index() + offset});
  store->texts += from->texts;
  part.release();
}

bool SqliteRowClasses::textKeys() const { return findRowClassStore(id_)->textKeys; }

bool SqliteRowClasses::finishShapes(const std::vector<unsigned long long>& classOfShape, int conditions) {
  RowClassStore* store = findRowClassStore(id_);
  Q_ASSERT(std::all_of(store->rows.begin(), store->rows.end(),
                       [&](const RowClassStore::Row& row) { return row.index() < classOfShape.size(); }));
  // The rows keep their indexes, which now select from this table: with bits 5, 5, 2, rows of
  // shapes 0 and 1 both read 5.
  store->classes.assignShapes(classOfShape);
  store->conditions = conditions;
  return finish();
}

uint32_t ClassTable::indexOf(unsigned long long bits) {
  // The size test covers an empty table, where last_ is 0. Bits 5, 5, 3 get the indexes 0, 0, 1.
  if (last_ < bits_.size() && bits_[last_] == bits) return last_;
  const auto [found, added] = index_.try_emplace(bits, static_cast<uint32_t>(bits_.size()));
  if (added) bits_.push_back(bits);
  last_ = found->second;
  return last_;
}

void ClassTable::assignShapes(std::vector<unsigned long long> bits) {
  bits_ = std::move(bits);
  index_.clear();
  last_ = 0;
}

void ClassTable::clear() {
  bits_.clear();
  index_.clear();
  last_ = 0;
}

void ClassTable::releaseMemory() {
  clear();
  bits_.shrink_to_fit();
  index_ = {};
}

void RowClassStore::addText(std::string_view key, uint32_t classIndex) {
  Q_ASSERT(key.size() <= UINT32_MAX);
  // The place is the size before appending: key "ab" at place 0 takes 4 bytes of length and 2 of
  // text, so the next key starts at 6.
  rows.push_back({static_cast<long long>(texts.size()), classIndex});
  const auto length = static_cast<uint32_t>(key.size());
  texts.append(reinterpret_cast<const char*>(&length), sizeof length);
  texts.append(key);
}

std::string_view RowClassStore::textOf(long long place) const {
  const auto at = static_cast<size_t>(place);
  uint32_t length = 0;
  // Copied out because a place need not be aligned for a uint32_t. The view returned holds only
  // until texts changes.
  std::memcpy(&length, texts.data() + at, sizeof length);
  return std::string_view(texts).substr(at + sizeof length, length);
}

std::optional<unsigned long long> RowClassStore::findWhole(long long key, size_t& hint) const {
  return findSorted(*this, hint, [&](size_t row) {
    // Compared rather than subtracted, as the difference of two keys could overflow.
    return rows[row].key() < key ? -1 : rows[row].key() > key ? 1 : 0;
  });
}

std::optional<unsigned long long> RowClassStore::findText(std::string_view key, size_t& hint) const {
  return findSorted(*this, hint, [&](size_t row) { return textOf(rows[row].key()).compare(key); });
}

}  // namespace xl
