#pragma once

#include "batch/batch_run.h"

#include <QJsonArray>
#include <QString>
#include <vector>

namespace xl {

// The summary of a run: one line a station with its report type, state,
// reason and headline figures, columns aligned.
QString summaryText(const std::vector<StationResult>& results);
// The same as JSON objects with the keys station, report_type, state,
// reason and one key a headline figure.
QJsonArray summaryJson(const std::vector<StationResult>& results);

}  // namespace xl
