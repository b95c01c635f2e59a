/*
 * Checks the review flags for a monthly report whose data was incomplete: orders or sales settled
 * after the month, too many open orders, or generation too early. The tests store orders or sales,
 * generate the May 2003 report and call review(), often with a date, then look a flag up by its
 * name. The shares are tested close to either side of their limits.
 */
#include "review_fixture.h"

namespace xl::testing {
namespace {

// May 2003, generated: its record exists and the station counts by order
// type.
class CompletenessChecks : public ReviewTest {
protected:
  void SetUp() override {
    ReviewTest::SetUp();
    if (IsSkipped()) return;
    insertProfile({{"lbs", 1}});
    insertRecord("2003", "05");
  }
  // Serial numbers restart at 1 on each call, so a second call in one test needs the table emptied
  // first.
  void orders(int settledInMay, int settledInJune, int openInMay) {
    long long serial = 1;
    for (int i = 0; i < settledInMay; ++i) insertOrder(db(), {.nsxh = serial++, .cwtdh = "3-1"});
    for (int i = 0; i < settledInJune; ++i)
      insertOrder(db(), {.nsxh = serial++, .cwtdh = "3-1", .djsrq = "2003-06-01 09:00:00"});
    for (int i = 0; i < openInMay; ++i) insertOrder(db(), {.nsxh = serial++, .cwtdh = "3-1", .cxlzt = "2"});
  }
};

// One late order against 20 is tolerated and two (10 %) are flagged. The report is not generated
// again in between, so the second review reads the orders anew.
TEST_P(CompletenessChecks, LateSettlementsBeyondTheirShareAreFlagged) {
  orders(20, 1, 0);
  generate();
  ASSERT_EQ(window->values().ii_fs, 1);
  EXPECT_FALSE(find(review(QDate(2003, 6, 2)), "late_repair_orders")) << "1 of 20 is 5 %";
  ASSERT_GE(db().execute("DELETE FROM dxl013"), 0);
  orders(20, 2, 0);
  const ReviewResult result = review(QDate(2003, 6, 2));
  const ReviewFlag* flag = find(result, "late_repair_orders");
  ASSERT_TRUE(flag) << listed(result);
  EXPECT_EQ(flag->value, "2");
  EXPECT_TRUE(flag->why.contains("2003/05/31")) << flag->why.toStdString();
  EXPECT_FALSE(find(review(QDate(2003, 5, 31)), "late_repair_orders")) << "settled after the generation";
}

TEST_P(CompletenessChecks, LateSalesAreFlagged) {
  host.gb_cwaz = true;  // the finance module settles the sale
  insertSale(db(), {.cxsdh = "S1", .lflbs = 1, .cjsfs = "1", .dfkrq = "2003-06-01 10:00:00"});
  generate();
  const ReviewResult result = review(QDate(2003, 6, 2));
  EXPECT_TRUE(find(result, "late_sales_orders")) << listed(result);
}

TEST_P(CompletenessChecks, OpenOrdersBeyondTheirShareAreFlagged) {
  orders(8, 0, 2);
  generate();
  EXPECT_FALSE(find(review(), "open_orders")) << "2 of 10 is 20 %";
  // Makes 3 open orders of 11, about 27 %. Serial 100 stays clear of the 1 to 10 that orders()
  // used.
  insertOrder(db(), {.nsxh = 100, .cwtdh = "3-1", .cxlzt = "2"});
  const ReviewResult result = review();
  const ReviewFlag* flag = find(result, "open_orders");
  ASSERT_TRUE(flag) << listed(result);
  EXPECT_EQ(flag->value, "3");
}

TEST_P(CompletenessChecks, AReportGeneratedEarlyInItsMonthIsFlagged) {
  generate();
  // May 2003 has 22 working days: 18 (81.8 %) lie before the 27th, 17
  // (77.3 %) before the 26th.
  EXPECT_FALSE(find(review(QDate(2003, 5, 27)), "early_generation"));
  // Only the review date changes between these calls; the report is generated once.
  EXPECT_TRUE(find(review(QDate(2003, 5, 26)), "early_generation"));
  EXPECT_TRUE(find(review(QDate(2003, 5, 3)), "early_generation"));
  EXPECT_FALSE(find(review(QDate(2003, 6, 1)), "early_generation"));
}

TEST_P(CompletenessChecks, AStoredReportHasNoCompletenessChecks) {
  orders(1, 5, 5);
  insertRecord("2003", "04");
  show("2003", "04");
  // The third day of the month is flagged as early for the generated May report above, but April
  // is only shown here, not generated, and gets no flags.
  EXPECT_TRUE(review(QDate(2003, 4, 3)).flags.empty());
}

XL314_DATABASE_TEST_SUITE(CompletenessChecks);

}  // namespace
}  // namespace xl::testing
