#pragma once

#include "host/host_values.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QCommandLineParser>
#include <memory>

namespace xl {

// The host values and the open connection `sqlca` of one run of the program.
struct Session {
  HostValues host;
  std::unique_ptr<SqlConnection> sqlca;
  bool demoCreated = false;  // the embedded demo database was created by this run
};

// What a run does when neither --db nor the settings name a database.
enum class WithoutDatabase {
  Refuse,   // a headless command: synthetic figures must never pass for a station's
  UseDemo,  // the GUI: the embedded demo database, created with demo data on first use
};

// What a run does when the database has neither a profile row nor a repair
// order of the station.
enum class EmptyStation {
  Refuse,  // the run stops saying so
  Note,    // the run goes on with the note in the host values' stationNote
};

// Resolves the host values from the parsed options and opens the database.
// A database without the report's tables is refused, and so is a station
// the database knows nothing of as `emptyStation` says (--allow-empty-station
// makes it a note). A failure names what is wrong.
Result<Session> openSession(const QCommandLineParser& parser, WithoutDatabase withoutDatabase = WithoutDatabase::Refuse,
                            EmptyStation emptyStation = EmptyStation::Refuse);
// Opens the database of resolved host values, as the GUI does when the user
// opens another database.
Result<Session> openSession(HostValues host, WithoutDatabase withoutDatabase, EmptyStation emptyStation);

// The refusal of a run without a database; a usage error (exit code 2).
QString noDatabaseNamedMessage();

}  // namespace xl
