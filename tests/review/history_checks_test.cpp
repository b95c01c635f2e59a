/*
 * Checks the review's comparison of a figure with its own earlier months, using one income column
 * throughout. Months are stored up to April 2003, then the month under review; the window shows it
 * and the review reads the history from the database. The cases sit on and just past the limits,
 * so a changed limit or a changed comparison fails here.
 */
#include "review_fixture.h"

namespace xl::testing {
namespace {

// The labour income C (page 6) of stored months before May 2003.
class HistoryChecks : public ReviewTest {
protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // A skip in the base SetUp() leaves only that function; without this return the insert would
    // run with no connection.
    if (IsSkipped()) return;
    insertProfile({{"lbs", 1}});
  }
  // Stores `values` for the months before April 2003, the last for April.
  void storeMonths(const std::vector<const char*>& values) {
    // Walks the list backwards, so its length decides how far the history reaches: seven values
    // run from October 2002 to April 2003. A null entry still stores a record for its month, but
    // without the figure.
    QDate month(2003, 4, 1);
    for (auto it = values.rbegin(); it != values.rend(); ++it, month = month.addMonths(-1))
      insertRecord(QString::number(month.year()), QStringLiteral("%1").arg(month.month(), 2, 10, QChar(u'0')),
                   *it ? Columns{{"ngssrc", *it}} : Columns{});
  }
};

TEST_P(HistoryChecks, FiresBeyondTheLimitsAndStaysQuietOnThem) {
  // Median 1 000.00, median absolute deviation 50.00: four times its
  // scaled spread is 296.52; April's 400.00 is far below.
  const std::vector<const char*> months{"1000", "1000", "1000", "1050", "1100", "1100", "400"};
  // Both limits must be passed for a flag. Against April's 400.00 all these values change by more
  // than half, so the spread decides: 1000 + 4 × 1.4826 × 50 = 1296.52 is still quiet, one cent
  // more fires. The empty value stores May without the figure.
  const struct {
    const char* value;
    bool flagged;
  } cases[] = {{"1296.52", false}, {"1296.53", true}, {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_GE(db().execute("DELETE FROM dxl023"), 0);
    storeMonths(months);
    insertRecord("2003", "05", c.value[0] ? Columns{{"ngssrc", c.value}} : Columns{});
    window.reset();
    show("2003", "05");
    const ReviewResult result = review();
    const ReviewFlag* flag = find(result, "robust_z", "ngssrc");
    EXPECT_EQ(flag != nullptr, c.flagged) << listed(result);
    if (flag) {
      EXPECT_EQ(flag->page, 6);
      EXPECT_TRUE(flag->why.contains("过去 7 个月（2002-10 至 2003-04）中位数 1 000.00，本月 1 296.53"))
          << flag->why.toStdString();
      EXPECT_TRUE(flag->why.contains("上月 400.00")) << flag->why.toStdString();
    }
  }
}

TEST_P(HistoryChecks, AChangeOfHalfThePreviousMonthIsOrdinary) {
  // All months alike: no spread, so only the change decides.
  const struct {
    const char* value;
    bool flagged;
  } cases[] = {{"150", false}, {"150.01", true}, {"50", false}, {"49.99", true}};
  // Half of 100 is 50, so 50 and 150 lie on the limit and stay quiet; one cent beyond fires in
  // either direction.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    ASSERT_GE(db().execute("DELETE FROM dxl023"), 0);
    storeMonths({"100", "100", "100", "100", "100", "100"});
    insertRecord("2003", "05", {{"ngssrc", c.value}});
    window.reset();
    show("2003", "05");
    EXPECT_EQ(find(review(), "robust_z", "ngssrc") != nullptr, c.flagged);
  }
}

TEST_P(HistoryChecks, SmallFiguresAndShortOrNullHistoriesAreNotChecked) {
  // The median is 1.5 and the deviation 0.5, so 19 lies far past the spread and the change limit;
  // only its small size keeps it quiet.
  storeMonths({"1", "2", "1", "2", "1", "2"});
  insertRecord("2003", "05", {{"ngssrc", "19"}});
  show("2003", "05");
  EXPECT_FALSE(find(review(), "robust_z")) << "small";

  ASSERT_GE(db().execute("DELETE FROM dxl023"), 0);
  // The gap falls on February, which leaves five usable months out of six stored records.
  storeMonths({"100", "100", "100", nullptr, "100", "100"});
  insertRecord("2003", "05", {{"ngssrc", "100000"}});
  window.reset();
  show("2003", "05");
  ReviewResult result = review();
  EXPECT_FALSE(find(result, "robust_z")) << "five months hold the figure: " << listed(result);
  ASSERT_EQ(result.notes.size(), 1) << "said once";
  EXPECT_TRUE(result.notes.front().contains("不足 6 个月")) << result.notes.front().toStdString();
}

TEST_P(HistoryChecks, AJanuaryWithoutEarlierMonthsIsNotCompared) {
  // The year to date equals the month, as a January requires, so the year-to-date checks stay
  // quiet too.
  insertRecord("2003", "01", {{"ngssrc", "100000"}, {"ngssrc1", "100000"}});
  show("2003", "01");
  const ReviewResult result = review();
  EXPECT_TRUE(result.flags.empty()) << listed(result);
  EXPECT_EQ(result.notes.size(), 1);
}

TEST_P(HistoryChecks, ADamagedStoredMonthIsAnError) {
  storeMonths({"100", "100", "100", "100", "100", "100"});
  insertRecord("2003", "05", {{"ngssrc", "100"}});
  show("2003", "05");
  // The table goes only after May is shown, so it is the review's own reading of the history that
  // fails. The call below bypasses review(), which would fail the test on an error.
  ASSERT_GE(db().execute("DROP TABLE dxl023"), 0);
  const Result<ReviewResult> result = reviewReport(*window, QDate(2003, 5, 31));
  ASSERT_FALSE(result);
  EXPECT_TRUE(result.message().contains("2003-04")) << result.message().toStdString();
}

XL314_DATABASE_TEST_SUITE(HistoryChecks);

}  // namespace
}  // namespace xl::testing
