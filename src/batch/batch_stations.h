#pragma once

#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <vector>

namespace xl {

// A station of the group's run: its code and the report type of its profile.
struct BatchStation {
  QString code;
  QString reportType;  // lbs as stored; empty when NULL
};

// The stations that have a profile row, in code order.
Result<std::vector<BatchStation>> stationsWithProfile(SqlConnection& db);

// The stations a run asks for: "all", codes separated by commas, or "@FILE"
// with codes separated by commas or lines. Every asked code must have a
// profile; otherwise a failure naming the unknown codes (a usage error:
// nothing runs). A code asked twice runs once.
Result<std::vector<BatchStation>> selectStations(const std::vector<BatchStation>& profiles, const QString& selection);

}  // namespace xl
