#include "engine/read_workers.h"
#include "generation/statistics.h"
#include "statistics_fixture.h"
#include "support/result_assertions.h"
#include "window/report_read.h"

#include <string>
#include <vector>

namespace xl::testing {
namespace {

// Beside another station, the generation of a station on PostgreSQL joins
// the work items to its orders by nested loops, for that pass alone: once
// the generation is done, every connection of the read plans its joins as
// the session would, for whatever the read runs after it.
class JoinSettings : public StatisticsTest {};

TEST_P(JoinSettings, EveryConnectionOfTheReadJoinsAsBeforeOnceTheGenerationIsDone) {
  if (GetParam() == Dialect::Sqlite) GTEST_SKIP() << "PostgreSQL's planner settings";
  for (long long n = 1; n <= 6; ++n) {
    RepairOrder o;
    o.nsxh = n;
    o.cwtdh = QStringLiteral("0-%1").arg(n);
    o.cgsh = n % 3 == 0 ? QStringLiteral("02") : QStringLiteral("01");
    order(o);
    item({n, 1, "2003-05-20 10:00:00", "1", "2.5"});
  }
  ReportRead read(db(), kGenerationReadWorkers);
  ASSERT_TRUE(db().readWorkers());
  run(wf_get11);
  ASSERT_TRUE(succeeded(read.outcome()));

  std::vector<std::string> joins(kGenerationReadWorkers + 1);
  std::vector<ReadWorkers::Task> tasks;
  for (size_t i = 0; i < joins.size(); ++i)
    tasks.push_back([&joins, i](SqlConnection& on) {
      const auto row = on.selectRow(
          QStringLiteral("SELECT current_setting('enable_hashjoin') || ' ' || current_setting('enable_mergejoin')"));
      joins[i] = row ? row->at(0).toString().toStdString() : "error: " + on.lastError().toStdString();
    });
  ReadWorkers::runTogether(db(), tasks);
  EXPECT_EQ(joins, std::vector<std::string>(joins.size(), "on on"));
}

XL314_DATABASE_TEST_SUITE(JoinSettings);

}  // namespace
}  // namespace xl::testing
