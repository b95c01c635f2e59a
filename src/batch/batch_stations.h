#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <optional>
#include <vector>

namespace xl {

// A station of the group's run: its code and the report type of its profile.
struct BatchStation {
  QString code;
  QString reportType;  // lbs as stored; empty when NULL
};

// The stations that have a profile row, in code order.
std::optional<std::vector<BatchStation>> stationsWithProfile(SqlConnection& db, QString* error);

// The stations a run asks for: "all", codes separated by commas, or "@FILE"
// with codes separated by commas or lines. Every asked code must have a
// profile; otherwise nullopt with `error` naming the unknown codes (a usage
// error: nothing runs). A code asked twice runs once.
std::optional<std::vector<BatchStation>> selectStations(const std::vector<BatchStation>& profiles,
                                                        const QString& selection, QString* error);

}  // namespace xl
