#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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
  // Keys that are whole numbers, or with `textKeys` texts (compared by
  // their bytes, as SQLite compares texts).
  explicit SqliteRowClasses(bool textKeys = false);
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
  // Gives the memory of the rows' classes back; no statement can read them
  // until a statement fills the store again.
  void release();

private:
  long long id_;
};

// What a store holds, for the registered aggregates.
struct RowClassStore {
  std::vector<std::pair<long long, unsigned long long>> rows;  // key, condition bits (or shape); by key once ready
  int conditions = 0;                                          // the conditions the bits stand for
  bool ready = false;
  // Text keys are kept as a hash in rows, and as their bytes at textAt[i]
  // in texts (the length first), which a lookup compares.
  bool textKeys = false;
  std::vector<uint32_t> textAt;
  std::string texts;

  void addWhole(long long key, unsigned long long bits) { rows.emplace_back(key, bits); }
  // False when the texts would pass 4 GiB, their places' limit.
  bool addText(std::string_view key, unsigned long long bits);
  // The bits of the row of `key` once ready; nullopt when there is none.
  // `hint` is where the previous lookup found its row: rows of one owner
  // mostly come together, and owners mostly in the order of their keys.
  std::optional<unsigned long long> findWhole(long long key, size_t& hint) const;
  std::optional<unsigned long long> findText(std::string_view key, size_t& hint) const;
};

// The live store of `id`; nullptr when there is none.
RowClassStore* findRowClassStore(long long id);

}  // namespace xl
