#pragma once

#include "window/report_context.h"

namespace xl {

// The statistics of a fresh monthly report. Each works on the window's
// working values, runs its statements on the connection, checks no
// statement's outcome (a statement that fails or finds nothing leaves its
// targets as they were) and goes on.

// Repair-order counts by order type (report type 1).
void wf_adtc(ReportContext& context);
// Repair-order counts by model group (report type 0).
void wf_jdtc(ReportContext& context);
// Labour-hour income C, G and I.
void wf_gssr(ReportContext& context);
// Repair times: productive hours C, G and I.
void wf_yxsj(ReportContext& context);
// Repair parts revenue of maintenance, general repair, body/paint and
// warranty orders.
void wf_bjsr(ReportContext& context);
// The generation master: every working value of a fresh report of the
// host's current period.
void wf_get11(ReportContext& context);

// The connections that a generation's read opens besides its own
// (ReportRead): the orders' pass in two parts beside the parts sales' and
// the stock's passes, then the orders' items' beside the internal orders'
// items' and the issue lines'.
inline constexpr int kGenerationReadWorkers = 3;

}  // namespace xl
