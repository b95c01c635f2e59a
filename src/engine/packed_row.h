#pragma once

#include <cstdint>
#include <cstring>

namespace xl {

// A whole-number key and a 32-bit index in 12 bytes, without the padding
// that a struct of the two gets: the bytes side by side, read and written
// with memcpy, which compilers turn into plain loads and stores. Portable
// where a packed struct needs a compiler's own attribute or pragma.
class PackedRow {
public:
  PackedRow(long long key, uint32_t index) {
    std::memcpy(bytes_, &key, sizeof key);
    std::memcpy(bytes_ + sizeof key, &index, sizeof index);
  }

  long long key() const {
    long long key = 0;
    std::memcpy(&key, bytes_, sizeof key);
    return key;
  }

  uint32_t index() const {
    uint32_t index = 0;
    std::memcpy(&index, bytes_ + sizeof(long long), sizeof index);
    return index;
  }

private:
  unsigned char bytes_[sizeof(long long) + sizeof(uint32_t)];
};

static_assert(sizeof(PackedRow) == 12 && alignof(PackedRow) == 1);

}  // namespace xl
