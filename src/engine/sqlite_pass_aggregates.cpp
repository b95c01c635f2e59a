#include "engine/sqlite_pass_aggregates.h"

#include "engine/sqlite_class_sums.h"
#include "engine/sqlite_linked_classes.h"
#include "engine/sqlite_shape_sums.h"
#include "platform/sqlite_handle.h"

#include <QSqlDriver>
#include <QVariant>

namespace xl {

bool installSqlitePassAggregates(const QSqlDatabase& db) {
  // The driver lives as long as the connection: its property says that
  // this connection has the aggregates.
  static constexpr char kInstalled[] = "xl314ClassSums";
  QSqlDriver* driver = db.driver();
  if (driver->property(kInstalled).toBool()) return true;
  sqlite3* connection = sqliteHandle(db);
  if (!connection || !registerSqliteClassSums(connection) || !registerSqliteShapeSums(connection) ||
      !registerSqliteLinkedClasses(connection))
    return false;
  driver->setProperty(kInstalled, true);
  return true;
}

}  // namespace xl
