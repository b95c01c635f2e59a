/*
 * Stores a few months' records, has the window show one of them and checks its figures against the
 * month before and the same month a year earlier. Records go in before the press that loads the
 * month, while the neighbouring months are read by the comparison itself.
 */
#include "month_comparison_fixture.h"

namespace xl::testing {
namespace {

TEST_P(MonthComparisonTest, StoredMonthsBesideTheShownOneMissingOnesStayEmpty) {
  insertIncome("2003", "02", "100");
  insertIncome("2003", "03", "150");
  openWindow();
  press("2003", "03");

  const MonthComparison comparison = compare(6);
  EXPECT_EQ(comparison.month.text(), "2003-03");
  EXPECT_TRUE(comparison.previousMonthStored);
  EXPECT_FALSE(comparison.lastYearStored);
  const ComparedFigure& c = figure(comparison, "ngssrc");
  EXPECT_EQ(c.label, "22 工时收入Ｃ（总计（不含税））");
  EXPECT_EQ(c.current.toString(), "150");
  EXPECT_EQ(c.previousMonth.toString(), "100");
  EXPECT_TRUE(c.lastYear.isNull());
  // The change is a percentage of the earlier value: (150 - 100) / 100 gives 50.
  EXPECT_EQ(c.changeFrom(c.previousMonth).toString(), "50");
  EXPECT_TRUE(c.changeFrom(c.lastYear).isNull());
  // Computed fields compare as the page shows them.
  EXPECT_EQ(figure(comparison, "c24").previousMonth.toString(), "100");
}

TEST_P(MonthComparisonTest, JanuaryComparesWithDecemberAndTheYearBefore) {
  insertIncome("2002", "12", "0");
  insertIncome("2002", "01", "-40");
  insertIncome("2003", "01", "20");
  openWindow();
  press("2003", "01");

  const MonthComparison comparison = compare(6);
  const ComparedFigure& c = figure(comparison, "ngssrc");
  EXPECT_EQ(c.previousMonth.toString(), "0");
  EXPECT_TRUE(c.changeFrom(c.previousMonth).isNull()) << "no change from 0";
  // The rise of 60 is measured against the size of -40: 60 / 40 is 150 %, where dividing by -40
  // itself would show a fall.
  EXPECT_EQ(c.changeFrom(c.lastYear).toString(), "150") << "from -40 to 20 is up by 150 %";
}

TEST_P(MonthComparisonTest, NothingToCompareBeforeAReportIsLoaded) {
  openWindow();
  EXPECT_TRUE(compare(5).figures.empty());
}

TEST_P(MonthComparisonTest, DatabaseErrorIsReportedNotShownAsEmpty) {
  insertIncome("2003", "03", "150");
  openWindow();
  press("2003", "03");
  // Dropped after the press, so March is already loaded and the failure comes from the
  // comparison's own read of February.
  ASSERT_GE(db().execute("DROP TABLE dxl023"), 0);

  const Result<MonthComparison> comparison = compareMonths(*window, 6);
  ASSERT_FALSE(comparison);
  EXPECT_TRUE(comparison.message().contains("2003-02")) << comparison.message().toStdString();
}

XL314_DATABASE_TEST_SUITE(MonthComparisonTest);

}  // namespace
}  // namespace xl::testing
