/*
 * The same demo data is written to PostgreSQL and to a temporary SQLite file, a full generation
 * runs on each, and the resulting working values are compared as one JSON text. A difference in a
 * single value therefore fails the comparison for that report type.
 */
#include "demo/demo_data.h"
#include "generation/statistics.h"
#include "support/database_test.h"
#include "support/result_assertions.h"
#include "window/station_parameters.h"
#include "window/working_values_json.h"

#include <QTemporaryDir>

namespace xl::testing {
namespace {

// The demo station generated on PostgreSQL and on SQLite: both databases
// must give the same working values, for both report types.
class DemoGeneration : public DatabaseTest {};

// Host and working values are built anew on each call, so nothing from an earlier report type or
// database can carry over into the text returned.
std::string generate(SqlConnection& db, Int reportType) {
  HostValues host = defaultHostValues(QDate(2003, 5, 15));
  WorkingValues values;
  ReportContext context{host, db, values};
  readStationParameters(context);
  values.is_dqn = host.gs_dqn;
  values.is_dqy = host.gs_dqy;
  values.ii_bs = reportType;
  wf_get11(context);
  return workingValuesJson(values).toStdString();
}

TEST_P(DemoGeneration, SameWorkingValuesOnSqliteAndPostgres) {
  DemoDataOptions options;
  options.orders = 2000;
  options.year = 2003;
  options.month = 5;
  ASSERT_TRUE(succeeded(createDemoDatabase(db(), options)));
  // Declared before the connection, so the connection is destroyed first and the directory is
  // removed after it.
  QTemporaryDir dir;
  auto sqlite = SqlConnection::open(dir.filePath(QStringLiteral("demo.sqlite")));
  ASSERT_TRUE(sqlite) << sqlite.message().toStdString();
  ASSERT_TRUE(succeeded(createDemoDatabase(**sqlite, options)));
  for (int reportType : {0, 1}) {
    const std::string postgres = generate(db(), reportType);
    // The key must be present, or the check for a zero total below would pass without testing
    // anything.
    EXPECT_NE(postgres.find("\"ii_zs\": "), std::string::npos);
    EXPECT_EQ(postgres.find("\"ii_zs\": 0,"), std::string::npos) << "the demo station repairs vehicles";
    EXPECT_EQ(generate(**sqlite, reportType), postgres) << "report type " << reportType;
  }
}

// Only PostgreSQL is a parameter, since the test opens its SQLite database itself.
INSTANTIATE_TEST_SUITE_P(Databases, DemoGeneration, ::testing::Values(Dialect::Postgres), dialectName);

}  // namespace
}  // namespace xl::testing
