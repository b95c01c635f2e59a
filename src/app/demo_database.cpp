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
  std::unique_ptr<SqlConnection> db = SqlConnection::open(target, error);
  if (!db) return nullptr;
  if (keepExisting && hasSchema(*db, nullptr)) return db;
  if (createDemoDatabase(*db, stations, error)) {
    if (created) *created = true;
    return db;
  }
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
