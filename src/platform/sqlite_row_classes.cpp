#include "platform/sqlite_row_classes.h"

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

// FNV-1a: a text key's place among the store's rows. Texts of one hash are
// told apart by their bytes.
long long textHash(std::string_view text) {
  uint64_t hash = 14695981039346656037ULL;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
  return static_cast<long long>(hash);
}

std::string_view storedText(const RowClassStore& store, size_t row) {
  const uint32_t at = store.textAt[row];
  uint32_t length = 0;
  std::memcpy(&length, store.texts.data() + at, sizeof length);
  return std::string_view(store.texts).substr(at + sizeof length, length);
}

// Finds the row whose key is `key` and that `same` accepts, near `hint`
// first, else by binary search among the rows of that key.
template <typename Same>
std::optional<unsigned long long> findRow(const RowClassStore& store, long long key, size_t& hint, Same same) {
  const auto& rows = store.rows;
  for (size_t at = hint; at < rows.size() && at <= hint + 1; ++at) {
    if (rows[at].first == key && same(at)) {
      hint = at;
      return rows[at].second;
    }
  }
  auto found =
      std::lower_bound(rows.begin(), rows.end(), key, [](const auto& row, long long k) { return row.first < k; });
  for (; found != rows.end() && found->first == key; ++found) {
    const size_t at = static_cast<size_t>(found - rows.begin());
    if (!same(at)) continue;
    hint = at;
    return found->second;
  }
  return std::nullopt;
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
  store->textAt.clear();
  store->texts.clear();
  store->conditions = 0;
  store->ready = false;
}

void SqliteRowClasses::release() {
  RowClassStore* store = findRowClassStore(id_);
  reset();
  store->rows.shrink_to_fit();
  store->textAt.shrink_to_fit();
  store->texts.shrink_to_fit();
}

void SqliteRowClasses::finish() {
  RowClassStore* store = findRowClassStore(id_);
  auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!store->textKeys) {
    if (!std::is_sorted(store->rows.begin(), store->rows.end(), byKey))
      std::sort(store->rows.begin(), store->rows.end(), byKey);
  } else {
    // The rows and their texts' places move together.
    std::vector<uint32_t> order(store->rows.size());
    for (uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](uint32_t a, uint32_t b) { return byKey(store->rows[a], store->rows[b]); });
    std::vector<std::pair<long long, unsigned long long>> rows;
    std::vector<uint32_t> textAt;
    rows.reserve(order.size());
    textAt.reserve(order.size());
    for (const uint32_t i : order) {
      rows.push_back(store->rows[i]);
      textAt.push_back(store->textAt[i]);
    }
    store->rows = std::move(rows);
    store->textAt = std::move(textAt);
  }
  store->ready = true;
}

void SqliteRowClasses::finishShapes(const std::vector<unsigned long long>& classOfShape, int conditions) {
  RowClassStore* store = findRowClassStore(id_);
  for (auto& row : store->rows) {
    Q_ASSERT(row.second < classOfShape.size());
    row.second = classOfShape[row.second];
  }
  store->conditions = conditions;
  finish();
}

bool RowClassStore::addText(std::string_view key, unsigned long long bits) {
  if (texts.size() + sizeof(uint32_t) + key.size() > UINT32_MAX) return false;
  rows.emplace_back(textHash(key), bits);
  textAt.push_back(static_cast<uint32_t>(texts.size()));
  const auto length = static_cast<uint32_t>(key.size());
  texts.append(reinterpret_cast<const char*>(&length), sizeof length);
  texts.append(key);
  return true;
}

std::optional<unsigned long long> RowClassStore::findWhole(long long key, size_t& hint) const {
  return findRow(*this, key, hint, [](size_t) { return true; });
}

std::optional<unsigned long long> RowClassStore::findText(std::string_view key, size_t& hint) const {
  return findRow(*this, textHash(key), hint, [&](size_t at) { return storedText(*this, at) == key; });
}

}  // namespace xl
