#pragma once

#include "app/headless_report.h"
#include "platform/result.h"

#include <QHash>
#include <vector>

namespace xl {

// The corrections of a group's run from a CSV file of lines
// "station,column,value" (UTF-8; a first line "station,column,value" is a
// header; a value may not hold a comma), by station in file order. A
// failure names the file and line of a fault.
Result<QHash<QString, std::vector<FieldEntry>>> readCorrections(const QString& path);

}  // namespace xl
