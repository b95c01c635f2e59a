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
// xl_keyed_class_sums, xl_shape_sums or xl_linked_classes fills a store,
// xl_attributed_class_sums (and xl_linked_classes) reads it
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
  // Makes what the statement left readable; false when two rows have one
  // key, which a join would have taken twice (the store then stays unread).
  [[nodiscard]] bool finish();
  // The same for a statement that left each row's shape, the index of a
  // shape (xl_shape_sums): each row gets the class `classOfShape` gives its
  // shape, of `conditions` conditions.
  [[nodiscard]] bool finishShapes(const std::vector<unsigned long long>& classOfShape, int conditions);
  // Gives the memory of the rows' classes back; no statement can read them
  // until a statement fills the store again.
  void release();

private:
  long long id_;
};

// What a store holds, for the registered aggregates.
struct RowClassStore {
  // Key, condition bits (or shape); by key once ready. A text key is kept
  // as its bytes in texts (the length first), the row holding their place.
  std::vector<std::pair<long long, unsigned long long>> rows;
  int conditions = 0;  // the conditions the bits stand for
  bool ready = false;
  bool textKeys = false;
  std::string texts;

  void addWhole(long long key, unsigned long long bits) { rows.emplace_back(key, bits); }
  // False when the texts would pass the largest place a row can hold.
  bool addText(std::string_view key, unsigned long long bits);
  // The bits of the row of `key` once ready; nullopt when there is none.
  // `hint` is where the previous lookup ended: rows of one owner mostly
  // come together, and owners mostly in the order of their keys, so the
  // row is mostly there or next to it, and a key that lies between the two
  // is known to be missing without a search.
  std::optional<unsigned long long> findWhole(long long key, size_t& hint) const;
  std::optional<unsigned long long> findText(std::string_view key, size_t& hint) const;
  // The bytes of the text key kept at `place` in texts.
  std::string_view textOf(long long place) const;
};

// The live store of `id`; nullptr when there is none.
RowClassStore* findRowClassStore(long long id);

}  // namespace xl
