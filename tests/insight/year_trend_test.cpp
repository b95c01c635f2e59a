/*
 * Checks the trend of one figure over the asked year and the year before. Values come from stored
 * records, except that a report generated in a window passed along replaces its own month and is
 * marked unsaved. Months without a record stay null, and a failed read gives an error instead of
 * an empty trend.
 */
#include "insight/year_trend.h"
#include "support/report_window_fixture.h"
#include "support/result_assertions.h"

namespace xl::testing {
namespace {

// Station "01", whose current period is May 2003.
class YearTrendTest : public ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    // A skip in the base class ends just the base SetUp, so without this check the insert below
    // would still run.
    if (IsSkipped()) return;
    insertProfile({{"lbs", 0}});
  }
  // The fixed 4 and 1 vehicles give each stored month a repair vehicle count of 5, whatever its
  // income.
  void insertMonth(const QString& year, const QString& month, const char* income) {
    insertRecord(year, month, {{"ngssrc", income}, {"ngssrg", "0"}, {"ngssri", "0"}, {"njd", 4}, {"nbj", 1}});
  }
  YearTrend trendOf(const char* figure, ReportWindow* generated = nullptr) {
    const TrendFigure* f = trendFigure(QString::fromLatin1(figure));
    if (!f) {
      ADD_FAILURE() << "no trend figure " << figure;
      return {};
    }
    const Result<YearTrend> trend = yearTrend(host, db(), "2003", *f, generated);
    EXPECT_TRUE(succeeded(trend));
    return trend.value_or(YearTrend());
  }
  // The points start at January 2002, so April 2003 is (2003 - 2002) * 12 + 4 - 1 = 15. Using at()
  // makes a trend that is too short throw instead of reading past its end.
  static const TrendPoint& at(const YearTrend& trend, int year, int month) {
    return trend.points.at(static_cast<size_t>((year - 2002) * 12 + month - 1));
  }
};

TEST_P(YearTrendTest, TwoYearsMonthByMonthFromTheStoredRecords) {
  insertMonth("2002", "03", "10.50");
  insertMonth("2003", "04", "20");
  const YearTrend trend = trendOf("labour_income");
  ASSERT_EQ(trend.points.size(), 24u);
  EXPECT_EQ(trend.points.front().month.text(), "2002-01");
  EXPECT_EQ(trend.points.back().month.text(), "2003-12");
  EXPECT_EQ(at(trend, 2002, 3).value.toString(), "10.5");
  EXPECT_TRUE(at(trend, 2002, 3).stored);
  EXPECT_EQ(at(trend, 2003, 4).value.toString(), "20");
  EXPECT_TRUE(at(trend, 2003, 3).value.isNull()) << "a month without a record has no value, not 0";
  EXPECT_FALSE(at(trend, 2003, 3).stored);
  // The repair vehicles by the station's report type: njd + nbj.
  EXPECT_EQ(at(trendOf("repair_vehicles"), 2003, 4).value.toString(), "5");
}

TEST_P(YearTrendTest, FreshGenerationStandsForItsMonthMarkedUnsaved) {
  insertMonth("2003", "04", "20");
  // The stored 999 differs from the 30 of the order below, so the result shows which of the two
  // sources was used.
  insertMonth("2003", "05", "999");
  insertOrder(db(), {.nsxh = 1, .cwtdh = "2-001", .nyhhgsf = "30", .nbgf = "0", .nsgf = "0", .ngfse = "0"});
  host.gb_cwaz = false;
  openWindow();
  // The answers must be queued before the press, which asks for them while it runs.
  services.messageAnswers = {1};
  services.dialogAnswers = {0};
  press("2003", "05");
  ASSERT_EQ(window->values().ii_fs.toString(), "1");

  const YearTrend trend = trendOf("labour_income", window.get());
  EXPECT_EQ(at(trend, 2003, 5).value.toString(), "30");
  EXPECT_TRUE(at(trend, 2003, 5).unsaved);
  EXPECT_FALSE(at(trend, 2003, 4).unsaved);
  EXPECT_EQ(at(trend, 2003, 4).value.toString(), "20");
}

TEST_P(YearTrendTest, DatabaseErrorIsAnErrorNotAnEmptyYear) {
  ASSERT_GE(db().execute("DROP TABLE dxl023"), 0);
  // Called directly because trendOf expects success and would turn the error into an empty trend.
  const Result<YearTrend> trend = yearTrend(host, db(), "2003", *trendFigure("labour_income"), nullptr);
  ASSERT_FALSE(trend);
  EXPECT_FALSE(trend.message().isEmpty());
}

XL314_DATABASE_TEST_SUITE(YearTrendTest);

}  // namespace
}  // namespace xl::testing
