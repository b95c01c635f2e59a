#pragma once

#include "app/headless_report.h"

#include <QHash>
#include <optional>
#include <vector>

namespace xl {

// The corrections of a group's run from a CSV file of lines
// "station,column,value" (UTF-8; a first line "station,column,value" is a
// header; a value may not hold a comma), by station in file order. nullopt
// with `error` naming the file and line of a fault.
std::optional<QHash<QString, std::vector<FieldEntry>>> readCorrections(const QString& path, QString* error);

}  // namespace xl
