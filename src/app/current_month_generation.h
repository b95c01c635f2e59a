#pragma once

#include "host/host_values.h"
#include "platform/sql_connection.h"
#include "window/working_values.h"

#include <QTextStream>
#include <optional>

namespace xl {

// What opening the report window and a confirmed generation of the host's
// current month compute before the pages are filled: the station's
// parameters as the open event reads them, the fill flag and period of the
// generate command, then wf_get11. Nothing is written to the database.
// A missing monthly record of the period is said on `notices` (the
// generation still runs; its hand-kept figures are then not read). A
// failing lookup of that record, or any other failure of the read, is said
// too and gives nullopt: the values would be incomplete.
std::optional<WorkingValues> generateCurrentMonth(const HostValues& host, SqlConnection& sqlca, QTextStream& notices);

}  // namespace xl
