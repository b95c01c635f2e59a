#pragma once

#include <QSqlDatabase>

namespace xl {

// Installs the aggregates of the passes on an open SQLite connection the
// first time it is asked to: the class aggregates
// (engine/sqlite_class_sums.h), the shape aggregate
// (engine/sqlite_shape_sums.h) and the link aggregate
// (engine/sqlite_linked_classes.h). False when the driver gives no handle
// or SQLite refuses one.
bool installSqlitePassAggregates(const QSqlDatabase& db);

}  // namespace xl
