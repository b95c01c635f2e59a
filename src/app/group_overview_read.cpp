#include "app/group_overview_read.h"

#include "app/batch_station_road.h"
#include "batch/batch_state.h"

namespace xl {

std::optional<std::vector<OverviewRow>> readGroupOverview(const HostValues& host, SqlConnection& db,
                                                          const ReportMonth& month, QString* error) {
  const auto stations = stationsWithProfile(db, error);
  if (!stations || !batch_state::ensureTable(db, error)) return std::nullopt;
  const auto records = batch_state::runRecords(db, month.year + month.month, error);
  if (!records) return std::nullopt;
  std::vector<OverviewRow> rows;
  for (const BatchStation& station : *stations) {
    OverviewRow row{station};
    if (const auto record = records->find(station.code); record != records->end()) {
      row.runState = record->second.state;
      row.savedAt = record->second.savedAt;
      row.uploadedAt = record->second.uploadedAt;
    }
    const HostValues own = hostValuesOfStation(host, station.code);
    const Result<std::unique_ptr<StoredReport>> loaded = StoredReport::load(own, db, month);
    if (!loaded) {
      if (error) *error = QStringLiteral("服务站 %1：%2").arg(station.code, loaded.message());
      return std::nullopt;
    }
    if (const std::unique_ptr<StoredReport>& report = *loaded) {
      row.stored = true;
      row.figures = headlineFigures(report->window());
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace xl
