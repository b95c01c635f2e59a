/*
 * Takes the raw SQLite connection pointer out of the driver's QVariant.
 */
#include "platform/sqlite_handle.h"

#include <QSqlDriver>
#include <QVariant>

namespace xl {

sqlite3* sqliteHandle(const QSqlDatabase& db) {
  const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
  // The cast below checks nothing, so another driver's handle type must stop here.
  if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
  return *static_cast<sqlite3* const*>(handle.constData());
}

}  // namespace xl
