#include "platform/sqlite_row_classes.h"

#include <QtGlobal>

#include <algorithm>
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

}  // namespace

SqliteRowClasses::SqliteRowClasses() {
  Registry& r = registry();
  const std::lock_guard lock(r.mutex);
  id_ = ++r.lastId;
  r.stores.emplace(id_, std::make_unique<RowClassStore>());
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
  store->conditions = 0;
  store->ready = false;
}

void SqliteRowClasses::finish() {
  RowClassStore* store = findRowClassStore(id_);
  auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(store->rows.begin(), store->rows.end(), byKey))
    std::sort(store->rows.begin(), store->rows.end(), byKey);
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

size_t SqliteRowClasses::bytes() const {
  const RowClassStore* store = findRowClassStore(id_);
  return store->rows.capacity() * sizeof(store->rows.front());
}

}  // namespace xl
