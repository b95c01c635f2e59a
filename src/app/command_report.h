#pragma once

#include <QStringList>

namespace xl {

// xl314 report --period YYYY-MM [--generate] --json|--text [host options]:
// what the report window shows after cb_1 for that period. The window's
// notices go to standard error and make the exit code 1 with nothing on
// standard output; bad options give 2. --generate for another month than
// the current one says so on standard error and shows the stored report.
int runReport(const QStringList& arguments);

}  // namespace xl
