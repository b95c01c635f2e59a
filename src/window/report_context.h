#pragma once

#include "host/host_values.h"
#include "platform/sql_connection.h"
#include "window/working_values.h"

namespace xl {

// What the window functions of the generation work on: the host's values,
// its connection and the window's working values.
struct ReportContext {
  const HostValues& host;
  SqlConnection& sqlca;
  WorkingValues& values;
};

}  // namespace xl
