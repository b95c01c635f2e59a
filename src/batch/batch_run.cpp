/*
 * Runs the stations of a batch on a few threads that draw their work from one shared counter. Each
 * job opens its own connection when it first needs one, sends a station down the given road,
 * records the outcome in the state table and reports it. The results are laid out in station order
 * beforehand, so jobs fill separate slots without a lock; only database writes and the reports
 * take turns.
 */
#include "batch/batch_run.h"

#include "batch/batch_state.h"

#include <QHash>

#include <atomic>
#include <memory>
#include <thread>

namespace xl {

QString stateName(StationState state) {
  switch (state) {
    case StationState::Stored:
      return QStringLiteral("stored");
    case StationState::Generated:
      return QStringLiteral("generated");
    case StationState::GeneratedSaved:
      return QStringLiteral("generated+saved");
    case StationState::Uploaded:
      return QStringLiteral("uploaded");
    case StationState::Refused:
      return QStringLiteral("refused");
    case StationState::Failed:
      return QStringLiteral("failed");
    case StationState::NotRun:
      return QStringLiteral("not run");
    case StationState::Finished:
      return QStringLiteral("finished earlier");
  }
  Q_UNREACHABLE();
}

QString stateLabel(const QString& name) {
  // The keys must equal the strings of stateName, or the label falls back to the ASCII name.
  static const QHash<QString, QString> labels{
      {QStringLiteral("stored"), QStringLiteral("已存储")},
      {QStringLiteral("generated"), QStringLiteral("已生成")},
      {QStringLiteral("generated+saved"), QStringLiteral("已生成并保存")},
      {QStringLiteral("uploaded"), QStringLiteral("已上载")},
      {QStringLiteral("refused"), QStringLiteral("被拒绝")},
      {QStringLiteral("failed"), QStringLiteral("失败")},
      {QStringLiteral("not run"), QStringLiteral("未运行")},
      {QStringLiteral("finished earlier"), QStringLiteral("此前已完成")},
  };
  return labels.value(name, name);
}

namespace {

// The road of one station on the job's connection, and its record in the
// state table.
StationOutcome runStation(const BatchStation& station, std::unique_ptr<SqlConnection>& db, SqlConnection& control,
                          const BatchPlan& plan, const StationRoad& road, WriteTurns& turns) {
  // The connection belongs to the job and is reused for its later stations. After a failed opening
  // it stays null, so the next station tries again.
  if (!db) {
    Result<std::unique_ptr<SqlConnection>> opened = control.openAnother();
    if (!opened) return StationOutcome{.state = StationState::NotRun, .reason = opened.message()};
    db = std::move(*opened);
  }
  // A connection the server has ended is opened again here, once: a server
  // that is gone leaves the station not run rather than failed half-way.
  if (!db->selectRow(QStringLiteral("SELECT 1")))
    return StationOutcome{.state = StationState::NotRun, .reason = db->lastError()};
  StationOutcome outcome = road(station, *db, turns);
  // The road must have given back its own turn by now: the mutex is not recursive, and on SQLite
  // this would otherwise wait forever.
  const auto turn = turns.take();
  if (const Status recorded = batch_state::record(*db, plan.period, station.code, stateName(outcome.state),
                                                  outcome.reason, outcome.saved, outcome.uploaded);
      !recorded) {
    // An outcome that could not be recorded counts as failed, but its saved and uploaded flags
    // still tell what the road did.
    outcome.state = StationState::Failed;
    outcome.reason = outcome.reason.isEmpty() ? recorded.message() : outcome.reason + u'；' + recorded.message();
  }
  return outcome;
}

}  // namespace

Result<std::vector<StationResult>> runBatch(SqlConnection& control, const std::vector<BatchStation>& stations,
                                            const BatchPlan& plan, const StationRoad& road,
                                            const std::function<void(const StationResult&)>& finished) {
  // Made before any job starts, so that every job finds the table in place.
  if (const Status table = batch_state::ensureTable(control); !table) return table.error();
  std::set<QString> done;
  if (plan.resume) {
    const Result<std::set<QString>> earlier = batch_state::finishedStations(control, plan.period, plan.upload);
    if (!earlier) return earlier.error();
    done = *earlier;
  }

  std::vector<StationResult> results;
  for (const BatchStation& station : stations) results.push_back({station, {}});
  std::mutex reporting;
  WriteTurns turns(control.dialect());
  std::atomic<size_t> next = 0;
  auto job = [&] {
    std::unique_ptr<SqlConnection> db;  // opened, used and closed on this thread
    // Each index is handed out once: with 3 stations and 2 jobs, 0, 1 and 2 are worked on, and 3
    // and 4 end the loops.
    for (size_t i = next++; i < results.size(); i = next++) {
      StationResult& result = results[i];
      if (done.contains(result.station.code))
        result.outcome = StationOutcome{.state = StationState::Finished, .saved = true, .uploaded = plan.upload};
      else
        result.outcome = runStation(result.station, db, control, plan, road, turns);
      const std::lock_guard lock(reporting);
      finished(result);
    }
  };
  // At least one job and no more than there are stations: 8 jobs for 3 stations become 3. The
  // inner max keeps the upper bound at 1 for an empty list, as clamp needs low <= high.
  const int jobs = std::clamp<int>(plan.jobs, 1, std::max<int>(1, static_cast<int>(results.size())));
  std::vector<std::jthread> threads;
  for (int j = 0; j < jobs; ++j) threads.emplace_back(job);
  // The results and the locals the jobs hold by reference may be used or destroyed only after
  // this.
  threads.clear();  // joins
  return results;
}

}  // namespace xl
