#pragma once

#include "app/headless_report.h"

namespace xl {

// The upload of one command-line run: the report window as HeadlessReport
// leaves it for the period (the stored report, never a generation), then
// cb_2 with the upload writer. The messages go to `messages` as the
// request's verbosity allows; the message of a written file only verbosely.
// Returns the path of the written file, or why none was (told already).
Result<QString> uploadHeadless(const HostValues& host, SqlConnection& sqlca, const ReportRequest& request,
                               QTextStream& messages);

}  // namespace xl
