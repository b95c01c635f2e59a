/*
 * Joins three sources into one row per station: the station list, the run records of the month and
 * each station's stored report. The list decides the rows, so a record of a station not on it is
 * ignored. Reports are loaded one after another.
 */
#include "app/group_overview_read.h"

#include "app/batch_station_road.h"
#include "batch/batch_state.h"

namespace xl {

Result<std::vector<OverviewRow>> readGroupOverview(const HostValues& host, SqlConnection& db,
                                                   const ReportMonth& month) {
  const Result<std::vector<BatchStation>> stations = stationsWithProfile(db);
  if (!stations) return stations.error();
  if (const Status table = batch_state::ensureTable(db); !table) return table.error();
  const Result<std::map<QString, batch_state::RunRecord>> records =
      batch_state::runRecords(db, month.year + month.month);
  if (!records) return records.error();
  std::vector<OverviewRow> rows;
  for (const BatchStation& station : *stations) {
    OverviewRow row{station};
    // A station without a run record keeps the row's default state and times.
    if (const auto record = records->find(station.code); record != records->end()) {
      row.runState = record->second.state;
      row.savedAt = record->second.savedAt;
      row.uploadedAt = record->second.uploadedAt;
    }
    const HostValues own = hostValuesOfStation(host, station.code);
    const Result<std::unique_ptr<StoredReport>> loaded = StoredReport::load(own, db, month);
    if (!loaded) return Failure{QStringLiteral("服务站 %1：%2").arg(station.code, loaded.message())};
    // A null report is no failure: the station has nothing stored for the month, and its row goes
    // in without figures.
    if (const std::unique_ptr<StoredReport>& report = *loaded) {
      row.stored = true;
      row.figures = headlineFigures(report->window());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace xl
