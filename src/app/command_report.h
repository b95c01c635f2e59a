#pragma once

#include <QStringList>

namespace xl {

// xl314 report --period YYYY-MM [--generate] --json|--text [host options]:
// what the report window shows after cb_1 for that period. The window's
// notices go to standard error and make the exit code 1; bad options give 2.
int runReport(const QStringList& arguments);

}  // namespace xl
