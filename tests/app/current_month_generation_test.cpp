/*
 * Checks that generateCurrentMonth takes its month from the host's date and its settings from the
 * station's rows. The fixture inserts a profile of report type 1, the repair parameters and one
 * order of 1.5 hours, but no monthly record: one test adds it, the other goes without. generate()
 * runs the generation for 20 May 2003 and keeps the notices it wrote.
 */
#include "app/current_month_generation.h"

#include "support/database_test.h"
#include "support/report_rows.h"
#include "support/source_rows.h"

namespace xl::testing {
namespace {

class CurrentMonthGeneration : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
    insertProfile(db(), {{"lbs", 1}});
    insertRow(db(), "dxl018", {{"cgsh", "01"}, {"ljsff", 0}, {"lxchs", 0}, {"ngfsl", 6}});
    insertOrder(db(), {.nsxh = 1, .cwtdh = "2-01", .ndgsj = "1.5"});
  }

  std::optional<WorkingValues> generate() {
    // Cleared first, so that the notices are those of the last call alone.
    notices.clear();
    QTextStream stream(&notices);
    return generateCurrentMonth(defaultHostValues(QDate(2003, 5, 20)), db(), stream);
  }

  QString notices;
};

TEST_P(CurrentMonthGeneration, RunsForTheHostsPeriodWithTheStationsParameters) {
  insertRecord(db(), "2003", "05", {{"ngzr", 20}});
  const std::optional<WorkingValues> v = generate();
  ASSERT_TRUE(v);
  EXPECT_TRUE(notices.isEmpty()) << notices.toStdString();
  EXPECT_EQ(v->ii_fs.value(), 1);
  EXPECT_EQ(v->is_dqn, QStringLiteral("2003"));
  EXPECT_EQ(v->is_dqy, QStringLiteral("05"));
  // The last day of the month, not the 20th of the host's date.
  EXPECT_EQ(v->is_jzrq, QStringLiteral("2003/05/31"));
  EXPECT_EQ(v->ii_by.value(), 1);                           // report type 1 counts by order type
  EXPECT_EQ(v->id_bygs.toString(), QStringLiteral("1.5"));  // repair-time method 0: the order's hours
  EXPECT_EQ(v->id_gzr.toString(), QStringLiteral("20"));
}

TEST_P(CurrentMonthGeneration, WithoutTheMonthsRecordSaysSoAndStillRuns) {
  const std::optional<WorkingValues> v = generate();
  ASSERT_TRUE(v);
  EXPECT_TRUE(notices.contains(QStringLiteral("没有 2003 年 05 月的月报记录"))) << notices.toStdString();
  EXPECT_EQ(v->ii_zs.value(), 1);
  // The working days keep the window's starting value 0, so the daily count is the guarded 0.
  EXPECT_TRUE(v->id_gzr.isZero());
  // ii_zs is 1 here, so this 0 does not come from a month without vehicles.
  EXPECT_TRUE(v->id_rtc.isZero());
}

XL314_DATABASE_TEST_SUITE(CurrentMonthGeneration);

}  // namespace
}  // namespace xl::testing
