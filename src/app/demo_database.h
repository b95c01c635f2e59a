#pragma once

#include "demo/demo_data.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <memory>

namespace xl {

// An open demo database.
struct DemoDatabase {
  std::unique_ptr<SqlConnection> sqlca;
  bool created = false;  // the demo station was written by this open
};

// Opens `target`, creating a SQLite file that does not exist yet, and fills
// it with the demo station. With `keepExisting` a database that already
// holds the report's tables is used as it is; otherwise any of them makes
// it refused. On failure a file created here is removed again, and the
// failure names what is wrong.
Result<DemoDatabase> openDemoDatabase(const QString& target, const DemoDataOptions& options, bool keepExisting);
// Creates a new database with several demo stations, as above without
// `keepExisting`.
Result<DemoDatabase> openDemoDatabase(const QString& target, const std::vector<DemoDataOptions>& stations);

}  // namespace xl
