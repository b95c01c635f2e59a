#pragma once

#include "model/table_definition.h"
#include "platform/sql_connection.h"

#include <QDate>
#include <QString>
#include <vector>

namespace xl {

// A plausible synthetic service station, the same for the same seed.
struct DemoDataOptions {
  QString station = QStringLiteral("01");
  int orders = 500;  // repair orders of the station
  unsigned seed = 1;
  int reportType = 0;  // lbs of the profile: 0 per model group, 1 by order type
  int year = 0;        // the current period: its record gets the hand-kept figures,
  int month = 0;       // the earlier months of its year get stored records
  // The generation date the demo is built for; invalid: today. A current
  // month that it falls in is in progress and holds business up to that day.
  QDate today;
  // Leaves one model group (5) that has vehicle models without a name, so
  // that the report shows the case of an untitled group.
  bool hiddenGroup = false;
  // The stored records carry the copy of the profile that a save makes;
  // without it they hold NULL there, as records kept before the station's
  // profile was filled in.
  bool profileCopy = true;
  // Years of history: with 0 the orders fall mostly in the current month,
  // with N they spread evenly over the N years before it and the month.
  int historyYears = 0;
  // The tables' columns: all, or only those the report requires, as a
  // dealer database that adds none of the demo schema's optional columns.
  SchemaColumns columns = SchemaColumns::All;
};

// Creates the tables in an empty database and fills them. Fails when the
// database is not empty or a statement fails.
Status createDemoDatabase(SqlConnection& db, const DemoDataOptions& options);
// The same for several stations in one database, each with its own options
// (the first one's columns for all).
Status createDemoDatabase(SqlConnection& db, const std::vector<DemoDataOptions>& stations);

}  // namespace xl
