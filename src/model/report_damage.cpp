/*
 * Turns the damage found in the module's SQLite tables into a Status whose failure carries the
 * message to show. Saves and uploads check the stored report's tables on the caller's own
 * connection, while a generation has the tables of the whole module checked in background threads.
 * Generations on the same file share one check through a map of futures, keyed by the connection's
 * target and guarded by a mutex.
 */
#include "model/report_damage.h"

#include "model/schema.h"

#include <QStringList>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <thread>

namespace xl {

namespace {

QStringList namesOf(const std::vector<const TableDefinition*>& definitions) {
  QStringList tables;
  for (const TableDefinition* table : definitions) tables << table->name;
  return tables;
}

// A check of tables for damage: checkForDamage or checkForHiddenRows.
using DamageCheckOf = std::optional<DamageCheck> (*)(SqlConnection&, const QStringList&);

// A check that could not run fails just as damage does; only the message tells them apart. Of
// several findings the first alone is reported.
Status damageOf(SqlConnection& db, const std::vector<const TableDefinition*>& tables, DamageCheckOf checkOf) {
  if (db.dialect() != Dialect::Sqlite) return {};
  const std::optional<DamageCheck> check = checkOf(db, namesOf(tables));
  if (!check) return Failure{QStringLiteral("无法检查数据库文件：%1").arg(db.lastError())};
  if (check->findings.empty()) return {};
  return Failure{QStringLiteral("数据库文件已损坏：%1").arg(check->findings.front().text)};
}

// How many connections check a file's tables at once.
constexpr int kCheckConnections = 3;

// `tables` of the SQLite file `file` checked on kCheckConnections connections
// of their own, each taking the next table not yet checked; the first
// table's finding in the given order counts.
GenerationDamageCheck::Outcome checkApart(const QString& file, const std::vector<const TableDefinition*>& tables) {
  std::vector<Status> found(tables.size());
  std::atomic<size_t> next = 0;
  std::atomic<int> opened = 0;
  {
    std::vector<std::jthread> connections;
    for (int c = 0; c < kCheckConnections; ++c)
      connections.emplace_back([&] {
        const Result<std::unique_ptr<SqlConnection>> db = SqlConnection::open(file, false);
        if (!db) return;
        ++opened;
        for (size_t t = next++; t < tables.size(); t = next++)
          found[t] = damageOf(**db, {tables[t]}, checkForHiddenRows);
      });
  }
  // The threads have been joined by now, so the count is final. One open connection is enough for
  // a full answer, since it goes on taking tables until none is left.
  if (opened == 0) return std::nullopt;
  for (const Status& finding : found)
    if (!finding) return finding;
  return Status();
}

}  // namespace

std::optional<DamageCheck> checkModuleTables(SqlConnection& db) { return checkForDamage(db, namesOf(schemaTables())); }

Status storedReportDamage(SqlConnection& db) { return damageOf(db, reportTables(), checkForDamage); }

GenerationDamageCheck::GenerationDamageCheck(SqlConnection& db) : db_(db) {
  static std::mutex mutex;
  static std::map<QString, std::shared_future<Outcome>> checks;  // by file
  if (db.dialect() != Dialect::Sqlite) return;
  const std::lock_guard lock(mutex);
  std::shared_future<Outcome>& check = checks[db.target()];
  if (check.valid()) {
    const bool underWay = check.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    // A finished check is reused only if its outcome holds a successful Status; nullopt or a
    // failure falls through to a new check.
    if (underWay || (check.get() && *check.get())) {
      check_ = check;
      return;
    }
  }
  // The lambda copies the file name, so the thread does not depend on the life of the caller's
  // connection.
  check = std::async(std::launch::async, [file = db.target()] { return checkApart(file, schemaTables()); }).share();
  check_ = check;
}

GenerationDamageCheck::~GenerationDamageCheck() {
  if (check_.valid()) check_.wait();
}

Status GenerationDamageCheck::result() {
  if (!check_.valid()) return {};
  if (const Outcome& outcome = check_.get()) return *outcome;
  return damageOf(db_, schemaTables(), checkForHiddenRows);
}

}  // namespace xl
