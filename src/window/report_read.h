#pragma once

#include "engine/read_workers.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <memory>

namespace xl {

class GenerationDamageCheck;

// One read of a report: a generation, the load of a stored report, the
// window's parameters. While it lives every statement reads one snapshot
// of the database (SqlConnection::beginRead) and every failure is counted
// (SqlErrorRecorder).
class ReportRead {
public:
  // With `workers`, that many further connections read the same snapshot
  // for passes run at the same time (ReadWorkers), where the database lets
  // them.
  explicit ReportRead(SqlConnection& db, int workers = 0);
  ~ReportRead();
  ReportRead(const ReportRead&) = delete;
  ReportRead& operator=(const ReportRead&) = delete;

  // Looks for values in the station's rows of the small tables that a
  // generation reads by plain statements (smallTables()) that the report
  // cannot read as numbers (findUnreadableNumber): the first is a failure of
  // the read that names its table, row and column. The passes check the
  // large tables as they read them.
  void checkNumbers(const QString& station);
  // The same in the report's own tables only, which a stored report reads
  // without the operational data.
  void checkStoredNumbers(const QString& station);

  // Begins checking a SQLite file's tables for damage beside the read, as
  // a generation does (GenerationDamageCheck); checkDamage() takes its
  // finding.
  void startDamageCheck();
  // Waits for the check begun by startDamageCheck(): damage is a failure of
  // the read, since a damaged index hides rows from the figures.
  void checkDamage();

  // Whether every statement so far has succeeded; else the first failure,
  // database text included.
  Status outcome() const { return recorder_.failed() ? Status(Failure{recorder_.firstError()}) : Status(); }

private:
  SqlConnection& db_;
  SqlErrorRecorder recorder_;
  bool ownsTransaction_ = false;  // false inside a transaction already open
  std::unique_ptr<ReadWorkers> workers_;
  std::unique_ptr<GenerationDamageCheck> damage_;
};

}  // namespace xl
