#pragma once

#include "demo/demo_data.h"
#include "platform/sql_connection.h"

#include <memory>

namespace xl {

// Opens `target`, creating a SQLite file that does not exist yet, and fills
// it with the demo station. With `keepExisting` a database that already
// holds the report's tables is used as it is; otherwise any of them makes
// it refused. On failure a file created here is removed again and null is
// returned with `error` naming what is wrong. `created`, when given, tells
// whether the demo station was written by this call.
std::unique_ptr<SqlConnection> openDemoDatabase(const QString& target, const DemoDataOptions& options,
                                                bool keepExisting, QString* error, bool* created = nullptr);
// Creates a new database with several demo stations, as above without
// `keepExisting`.
std::unique_ptr<SqlConnection> openDemoDatabase(const QString& target, const std::vector<DemoDataOptions>& stations,
                                                QString* error);

}  // namespace xl
