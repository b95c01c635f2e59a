#pragma once

#include "window/report_context.h"

namespace xl::testing::reference {

// The statistics as each once read its own rows, one statement per
// statistic and a CASE aggregate per figure: the reference that the
// generation's shared passes must equal in every working value.
void wf_adtc(ReportContext& context);
void wf_jdtc(ReportContext& context);
void wf_gssr(ReportContext& context);
void wf_yxsj(ReportContext& context);
void wf_bjsr(ReportContext& context);
void wf_get11(ReportContext& context);

}  // namespace xl::testing::reference
