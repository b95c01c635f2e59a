#include "app/demo_database.h"

#include "model/schema.h"

#include <QFile>
#include <QFileInfo>

namespace xl {

namespace {

std::unique_ptr<SqlConnection> openWithStations(const QString& target, const std::vector<DemoDataOptions>& stations,
                                                bool keepExisting, QString* error, bool* created) {
  if (created) *created = false;
  const bool existed = QFileInfo::exists(target);
  Result<std::unique_ptr<SqlConnection>> opened = SqlConnection::open(target);
  if (!opened) {
    if (error) *error = opened.message();
    return nullptr;
  }
  std::unique_ptr<SqlConnection> db = std::move(*opened);
  if (keepExisting && hasSchema(*db)) return db;
  const Status filled = createDemoDatabase(*db, stations);
  if (filled) {
    if (created) *created = true;
    return db;
  }
  if (error) *error = filled.message();
  const bool createdFile = db->dialect() == Dialect::Sqlite && !existed;
  db.reset();
  if (createdFile) QFile::remove(target);
  return nullptr;
}

}  // namespace

std::unique_ptr<SqlConnection> openDemoDatabase(const QString& target, const DemoDataOptions& options,
                                                bool keepExisting, QString* error, bool* created) {
  return openWithStations(target, {options}, keepExisting, error, created);
}

std::unique_ptr<SqlConnection> openDemoDatabase(const QString& target, const std::vector<DemoDataOptions>& stations,
                                                QString* error) {
  return openWithStations(target, stations, false, error, nullptr);
}

}  // namespace xl
