#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace xl {

// The class of each row of one SQLite statement by the row's key, left
// behind for the statements that attribute their rows to those rows:
// xl_keyed_class_sums fills a store, xl_attributed_class_sums reads it
// (platform/sqlite_exact_sum.h). A statement names its store by id(), a
// bound value, so no SQL text can reach memory other than a live store's.
// The store lives as long as this object.
class SqliteRowClasses {
public:
  SqliteRowClasses();
  ~SqliteRowClasses();
  SqliteRowClasses(const SqliteRowClasses&) = delete;
  SqliteRowClasses& operator=(const SqliteRowClasses&) = delete;

  long long id() const { return id_; }
  // Empties the store before a statement fills it; until finish() no
  // statement can read it.
  void reset();
  // Makes what the statement left readable.
  void finish();
  // The same for a statement that left each row's shape, the index of a
  // shape (xl_shape_sums): each row gets the class `classOfShape` gives its
  // shape, of `conditions` conditions.
  void finishShapes(const std::vector<unsigned long long>& classOfShape, int conditions);
  // Bytes held for the rows' classes.
  size_t bytes() const;

private:
  long long id_;
};

// What a store holds, for the registered aggregates.
struct RowClassStore {
  std::vector<std::pair<long long, unsigned long long>> rows;  // key, condition bits (or shape); by key once ready
  int conditions = 0;                                          // the conditions the bits stand for
  bool ready = false;
};

// The live store of `id`; nullptr when there is none.
RowClassStore* findRowClassStore(long long id);

}  // namespace xl
