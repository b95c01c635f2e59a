#pragma once

#include "app/headless_report.h"
#include "batch/batch_run.h"
#include "host/host_values.h"

#include <QHash>
#include <vector>

namespace xl {

class ReportWindow;

// What the group's run does for every station: the period typed into
// sle_1 / sle_2, whether the current month is generated, the corrections of
// each station (typed through the page forms like --set), the save and the
// upload. The host values are the run's, with each station's own code,
// finance flag and tax rate.
struct BatchRoad {
  HostValues host;
  QString year;
  QString month;
  bool generate = false;
  bool save = false;
  bool upload = false;
  QHash<QString, std::vector<FieldEntry>> entries;  // by station code
};

// The road a user takes in the window for `station`, through the window's
// own commands as HeadlessReport drives them: 确定, the entries, 保存 (in a
// write turn) and 上载. The first notice ends it: a refused period or entry
// makes the station refused, a failed read, save or upload failed.
StationOutcome runStationRoad(const BatchRoad& road, const BatchStation& station, SqlConnection& db, WriteTurns& turns);

// The headline figures of the report the window shows: repair vehicles,
// productive hours, labour income and parts revenue of the month.
std::vector<HeadlineFigure> headlineFigures(ReportWindow& window);

}  // namespace xl
