#pragma once

#include <QStringList>

namespace xl {

// xl314 export --period YYYY-MM [--generate] --format pdf|xlsx|csv --out FILE:
// the report that the window shows for the month, written to FILE. Exit code
// 0, 1 when the window refused the month or the file cannot be written
// (nothing is then left at FILE), 2 for bad usage.
int runExport(const QStringList& arguments);

}  // namespace xl
