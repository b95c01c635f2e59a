#pragma once

#include "engine/packed_row.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace xl {

// The class of each row of one SQLite statement by the row's key, left
// behind for the statements that attribute their rows to those rows:
// xl_keyed_class_sums, xl_shape_sums or xl_linked_classes fills a store,
// xl_attributed_class_sums (and xl_linked_classes) reads it
// (engine/sqlite_pass_aggregates.h). A statement names its store by id(), a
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
  // shape (xl_shape_sums): each row's class is the bits `classOfShape`
  // gives its shape, of `conditions` conditions.
  [[nodiscard]] bool finishShapes(const std::vector<unsigned long long>& classOfShape, int conditions);
  // Gives the memory of the rows' classes back; no statement can read them
  // until a statement fills the store again.
  void release();
  // Takes what a statement left in `part`, a store of the same keys not yet
  // finished, after what this store holds, each row's class (or shape)
  // index moved up by `offset`; `part` is left empty.
  void absorb(SqliteRowClasses& part, uint32_t offset);
  bool textKeys() const;

private:
  long long id_;
};

// Classes' condition bits by index, each class added once. Rows of one
// class mostly come together: the previous lookup's class is tried first.
class ClassTable {
public:
  // The index of the class of `bits`, added at the end when it is new.
  uint32_t indexOf(unsigned long long bits);
  unsigned long long bits(uint32_t index) const { return bits_[index]; }
  size_t size() const { return bits_.size(); }
  // The classes of a statement by shape, a shape's index being its class's
  // (shapes may share their bits); for lookups by index.
  void assignShapes(std::vector<unsigned long long> bits);
  void clear();
  void releaseMemory();

private:
  std::vector<unsigned long long> bits_;
  std::unordered_map<unsigned long long, uint32_t> index_;
  uint32_t last_ = 0;
};

// What a store holds, for the registered aggregates.
struct RowClassStore {
  // A row's key (a whole key, or the place of a text key's bytes in texts,
  // the length first) and its class's index in classes (a shape's index
  // while xl_shape_sums fills the store).
  // Packed: 12 bytes a row, as a store may hold a row per order.
  using Row = PackedRow;
  std::vector<Row> rows;  // by key once ready
  ClassTable classes;
  int conditions = 0;  // the conditions the bits stand for
  bool ready = false;
  bool textKeys = false;
  std::string texts;

  void addWhole(long long key, uint32_t classIndex) { rows.push_back({key, classIndex}); }
  // `key`: at most SQLite's longest text, far below 4 GiB.
  void addText(std::string_view key, uint32_t classIndex);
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
