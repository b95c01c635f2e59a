#pragma once

#include "window/report_context.h"

namespace xl {

// Reads the station's configuration when the report window opens: the report
// type lbs from the profile dxl022, the repair parameters ljsff, lxchs and
// ngfsl from dxl018, the parts flag lxjhs from dbj013, and the host's period
// dates as "yyyy/mm/dd" text into is_qsrq / is_jzrq.
// ii_bs, ii_jsff, ii_xc, ii_gfsl and ii_xj start at 0; a read that finds no
// row or fails leaves its values at 0 without a message. A column read as
// NULL makes its value NULL.
void readStationParameters(ReportContext& context);

}  // namespace xl
