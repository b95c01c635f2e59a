#pragma once

#include "batch/batch_stations.h"
#include "platform/sql_connection.h"

#include <QString>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace xl {

// Where a station's report stands at the end of the run.
enum class StationState {
  Stored,          // the stored record was shown, nothing saved
  Generated,       // generated afresh, not saved
  GeneratedSaved,  // generated (or corrected) and saved
  Uploaded,        // saved and the upload file written
  Refused,         // the window refused the period or an entry: nothing saved
  Failed,          // a read, save, upload or connection failed
  NotRun,          // not reached: no connection to the database
  Finished,        // saved (and uploaded) by an earlier run: skipped by --resume
};

// The stable ASCII name of the state, for JSON and the state table.
QString stateName(StationState state);
// The state of that name as station staff read it in the summary table, the
// log and the overview ("已上载", "失败" …); an unknown name as it is.
QString stateLabel(const QString& name);

// A headline figure of the station's report: its key and its text.
using HeadlineFigure = std::pair<QString, QString>;

// What the road of one station came to.
struct StationOutcome {
  StationState state = StationState::Failed;
  QString reason;  // the window's message that decided the state; empty when none
  std::vector<HeadlineFigure> figures;
  QString messages;  // every message the window showed, in order
  bool saved = false;
  bool uploaded = false;
};

struct StationResult {
  BatchStation station;
  StationOutcome outcome;
};

// Hands out the turns at writing: on SQLite one writer at a time, since the
// file has one write lock and a save that waited for it could time out; on
// PostgreSQL each station writes its own rows, and every turn is granted at
// once.
class WriteTurns {
public:
  explicit WriteTurns(Dialect dialect) : serialised_(dialect == Dialect::Sqlite) {}
  std::unique_lock<std::mutex> take() {
    return serialised_ ? std::unique_lock<std::mutex>(mutex_) : std::unique_lock<std::mutex>();
  }

private:
  const bool serialised_;
  std::mutex mutex_;
};

// One station's road on a connection of its own: everything its window
// shows goes into the outcome. Its writes take a turn from `turns`.
using StationRoad = std::function<StationOutcome(const BatchStation& station, SqlConnection& db, WriteTurns& turns)>;

struct BatchPlan {
  QString period;  // "YYYYMM"
  int jobs = 1;
  bool resume = false;
  bool upload = false;  // --resume then also asks for the upload
};

// Runs the road of every station, `plan.jobs` stations at the same time, each
// job on its own connection (opened from `control` on the job's thread). The
// state table records each outcome on the station's connection, and
// --resume skips what an earlier run finished. `finished` hears of each
// station's result as it ends, one call at a time. Returns the results in the
// order of `stations`; a failure when the state table cannot be read or
// made.
Result<std::vector<StationResult>> runBatch(SqlConnection& control, const std::vector<BatchStation>& stations,
                                            const BatchPlan& plan, const StationRoad& road,
                                            const std::function<void(const StationResult&)>& finished);

}  // namespace xl
