#pragma once

#include "host/host_values.h"
#include "platform/sql_connection.h"

#include <QCommandLineParser>
#include <memory>
#include <optional>

namespace xl {

// The host values and the open connection `sqlca` of one run of the program.
struct Session {
  HostValues host;
  std::unique_ptr<SqlConnection> sqlca;
};

// Resolves the host values from the parsed options and opens the database.
// Without a database named, the embedded demo database is used, created with
// demo data on first use. A database without the report's tables is refused.
// On failure returns nullopt with `error` naming what is wrong.
std::optional<Session> openSession(const QCommandLineParser& parser, QString* error);

}  // namespace xl
