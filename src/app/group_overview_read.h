#pragma once

#include "batch/group_overview.h"
#include "host/host_values.h"
#include "insight/stored_report.h"
#include "platform/result.h"

namespace xl {

// The group's overview of `month`: every station with a profile, its stored
// report read as the window shows it (with the station's own host values)
// for the headline figures the batch summary gives, and what the group's
// runs recorded of it. A failure when any read fails: a figure from a failed
// read is never shown.
Result<std::vector<OverviewRow>> readGroupOverview(const HostValues& host, SqlConnection& db, const ReportMonth& month);

}  // namespace xl
