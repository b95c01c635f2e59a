/*
 * Adds to a SQLite connection an aggregate that hashes each row's values and sums the row hashes
 * modulo 2^64. Within a row the hash so far is fed into the next value's, so the order of the
 * columns counts; across rows there is only addition, so the order of the rows does not. The
 * running sum lives in the memory SQLite keeps for each group, which the step function obtains and
 * the final function reads.
 */
#include "platform/sqlite_row_digest.h"

#include "platform/sqlite_handle.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace xl {

namespace {

// splitmix64's finaliser: every bit of `x` reaches every bit of the result.
uint64_t mixed(uint64_t x) {
  x ^= x >> 30;
  x *= 0xbf58476d1ce4e5b9ULL;
  x ^= x >> 27;
  x *= 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// Eight bytes at a time, the last word padded with zeros; the size ends
// the hash, so that texts that differ only in trailing zeros differ.
uint64_t hashBytes(uint64_t h, const unsigned char* bytes, int size) {
  int i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word = 0;
    // memcpy allows any alignment. The word is in the machine's own byte order, so digests from
    // machines that differ in it cannot be compared.
    std::memcpy(&word, bytes + i, 8);
    h = mixed(h ^ word);
  }
  if (i < size) {
    uint64_t word = 0;
    std::memcpy(&word, bytes + i, static_cast<size_t>(size - i));
    h = mixed(h ^ word);
  }
  return mixed(h ^ static_cast<uint64_t>(size));
}

uint64_t hashValue(uint64_t h, sqlite3_value* value) {
  enum Tag : uint64_t { Null = 1, Whole, Real, Text, Blob };
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      return mixed(h ^ mixed(Whole) ^ static_cast<uint64_t>(sqlite3_value_int64(value)));
    case SQLITE_FLOAT: {
      const double v = sqlite3_value_double(value);
      // 3.0 takes the integer's path and hashes like 3, while 3.5 is hashed by its bits. NaN fails
      // the first test and the infinities the range test; the upper bound is exclusive because
      // 2^63 does not fit the cast to int64_t.
      if (std::trunc(v) == v && v >= -9.2233720368547758e18 && v < 9.2233720368547758e18)
        return mixed(h ^ mixed(Whole) ^ static_cast<uint64_t>(static_cast<int64_t>(v)));
      uint64_t bits = 0;
      std::memcpy(&bits, &v, sizeof bits);
      return mixed(h ^ mixed(Real) ^ bits);
    }
    case SQLITE_TEXT:
      return hashBytes(mixed(h ^ Text), sqlite3_value_text(value), sqlite3_value_bytes(value));
    case SQLITE_BLOB:
      return hashBytes(mixed(h ^ Blob), static_cast<const unsigned char*>(sqlite3_value_blob(value)),
                       sqlite3_value_bytes(value));
    default:
      return mixed(h ^ Null);
  }
}

void rowDigestStep(sqlite3_context* context, int argc, sqlite3_value** argv) {
  // SQLite zeroes this memory on the group's first call and hands back the same block on later
  // ones, so the sum needs no set-up.
  auto* digest = static_cast<uint64_t*>(sqlite3_aggregate_context(context, sizeof(uint64_t)));
  if (!digest) return sqlite3_result_error_nomem(context);
  uint64_t h = static_cast<uint64_t>(argc);
  for (int i = 0; i < argc; ++i) h = hashValue(h, argv[i]);
  *digest += h;
}

void rowDigestFinal(sqlite3_context* context) {
  // Size 0 asks for no allocation: the pointer is null when no row was stepped, and an empty set
  // digests to 0.
  const auto* digest = static_cast<const uint64_t*>(sqlite3_aggregate_context(context, 0));
  sqlite3_result_int64(context, digest ? static_cast<sqlite3_int64>(*digest) : 0);
}

}  // namespace

bool registerSqliteRowDigest(const QSqlDatabase& db) {
  sqlite3* connection = sqliteHandle(db);
  return connection &&
         sqlite3_create_function_v2(connection, "xl_row_digest", -1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                    nullptr, rowDigestStep, rowDigestFinal, nullptr) == SQLITE_OK;
}

}  // namespace xl
