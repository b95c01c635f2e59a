// Preloaded into a program (LD_PRELOAD) to measure the time its SQLite
// statements take, as a server's statement log would on PostgreSQL: the wall
// time spent inside sqlite3_prepare*() and sqlite3_step(), summed over every
// thread, and the number of statements prepared. At exit it appends
// "SECONDS STATEMENTS" as one line to the file named by
// XL314_STATEMENT_TIME_FILE.

#include <dlfcn.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long long> spentNs{0};
std::atomic<long long> prepared{0};

// The library's own function of that name.
template <typename Function>
Function* library(const char* name) {
  void* found = dlsym(RTLD_NEXT, name);
  if (!found) {
    std::fprintf(stderr, "sqlite_statement_time: %s not found\n", name);
    std::abort();
  }
  return reinterpret_cast<Function*>(found);
}

// Calls the library's function and adds the time it took to the sum.
template <typename Function, typename... Arguments>
int timed(Function* function, Arguments... arguments) {
  const auto started = std::chrono::steady_clock::now();
  const int rc = function(arguments...);
  spentNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - started).count();
  return rc;
}

struct Report {
  ~Report() {
    const char* path = std::getenv("XL314_STATEMENT_TIME_FILE");
    if (!path) return;
    if (std::FILE* out = std::fopen(path, "a")) {
      std::fprintf(out, "%.6f %lld\n", spentNs.load() / 1e9, prepared.load());
      std::fclose(out);
    }
  }
} report;

}  // namespace

extern "C" {

int sqlite3_step(sqlite3_stmt* statement) {
  static auto* real = library<decltype(sqlite3_step)>("sqlite3_step");
  return timed(real, statement);
}

int sqlite3_prepare_v2(sqlite3* db, const char* sql, int bytes, sqlite3_stmt** statement, const char** tail) {
  static auto* real = library<decltype(sqlite3_prepare_v2)>("sqlite3_prepare_v2");
  ++prepared;
  return timed(real, db, sql, bytes, statement, tail);
}

int sqlite3_prepare16_v2(sqlite3* db, const void* sql, int bytes, sqlite3_stmt** statement, const void** tail) {
  static auto* real = library<decltype(sqlite3_prepare16_v2)>("sqlite3_prepare16_v2");
  ++prepared;
  return timed(real, db, sql, bytes, statement, tail);
}

int sqlite3_prepare_v3(sqlite3* db, const char* sql, int bytes, unsigned flags, sqlite3_stmt** statement,
                       const char** tail) {
  static auto* real = library<decltype(sqlite3_prepare_v3)>("sqlite3_prepare_v3");
  ++prepared;
  return timed(real, db, sql, bytes, flags, statement, tail);
}

int sqlite3_prepare16_v3(sqlite3* db, const void* sql, int bytes, unsigned flags, sqlite3_stmt** statement,
                         const void** tail) {
  static auto* real = library<decltype(sqlite3_prepare16_v3)>("sqlite3_prepare16_v3");
  ++prepared;
  return timed(real, db, sql, bytes, flags, statement, tail);
}
}
