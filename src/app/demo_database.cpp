/*
 * Opens a database and fills it with demo stations, undoing its own file creation on failure. Both
 * public overloads go through openWithStations(), the first with a list of one station.
 */
#include "app/demo_database.h"

#include "model/schema.h"

#include <QFile>
#include <QFileInfo>

namespace xl {

namespace {

Result<DemoDatabase> openWithStations(const QString& target, const std::vector<DemoDataOptions>& stations,
                                      bool keepExisting) {
  // Must be asked before the open, which itself creates a missing SQLite file.
  const bool existed = QFileInfo::exists(target);
  Result<std::unique_ptr<SqlConnection>> opened = SqlConnection::open(target);
  if (!opened) return opened.error();
  std::unique_ptr<SqlConnection> db = std::move(*opened);
  if (keepExisting && hasSchema(*db)) return DemoDatabase{std::move(db), false};
  const Status filled = createDemoDatabase(*db, stations);
  if (filled) return DemoDatabase{std::move(db), true};
  const bool createdFile = db->dialect() == Dialect::Sqlite && !existed;
  // The connection is closed first, since some platforms refuse to delete an open file.
  db.reset();
  if (createdFile) QFile::remove(target);
  return filled.error();
}

}  // namespace

Result<DemoDatabase> openDemoDatabase(const QString& target, const DemoDataOptions& options, bool keepExisting) {
  return openWithStations(target, {options}, keepExisting);
}

Result<DemoDatabase> openDemoDatabase(const QString& target, const std::vector<DemoDataOptions>& stations) {
  return openWithStations(target, stations, false);
}

}  // namespace xl
