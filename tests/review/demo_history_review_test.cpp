/*
 * Runs the report review over generated demo data, expecting silence on ordinary months and one
 * explained flag on a falsified figure. The helper swaps the fixture's tables for the demo's own;
 * the tests then generate May 2003 in the window, or show a stored month, and read the review of
 * what the window holds.
 */
#include "demo/demo_data.h"
#include "maintenance/page_recalculation.h"
#include "review_fixture.h"
#include "support/result_assertions.h"

namespace xl::testing {
namespace {

// The demo station with three years of history, May 2003 generated on its
// last day.
class DemoHistoryReview : public ReviewTest {
protected:
  void createDemo(int reportType) {
    DemoDataOptions options;
    options.year = 2003;
    options.month = 5;
    options.today = QDate(2003, 5, 31);
    options.historyYears = 3;
    options.reportType = reportType;
    QString error;
    // The fixture's tables stand empty: the demo creates its own.
    ASSERT_GE(db().execute("DROP VIEW IF EXISTS v_xl314"), 0) << db().lastError().toStdString();
    // IF EXISTS lets the helper run twice in one test: the second report type drops the tables
    // that the first demo left behind.
    for (const char* table : {"dxl013", "dxl014", "dxl002", "dxl024", "dxl018", "dbj013", "dbj022", "dbj028", "dbj029",
                              "dbj030", "dbj033", "dbj034", "dxl022", "dxl023"})
      ASSERT_GE(db().execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)), 0)
          << db().lastError().toStdString();
    ASSERT_TRUE(succeeded(createDemoDatabase(db(), options)));
  }
};

TEST_P(DemoHistoryReview, OrdinaryMonthsShowNoFlags) {
  for (int reportType : {0, 1}) {
    SCOPED_TRACE(reportType);
    createDemo(reportType);
    // generate() opens a window only where none exists, so the one from the previous report type
    // has to go first.
    window.reset();
    generate();
    ASSERT_EQ(window->values().ii_fs, 1);
    ReviewResult result = review();
    EXPECT_TRUE(result.flags.empty()) << listed(result);
    EXPECT_TRUE(result.notes.isEmpty());
    // The stored months of the year before, each against its own history.
    for (QDate month(2002, 5, 1); month < QDate(2003, 5, 1); month = month.addMonths(1)) {
      SCOPED_TRACE(month.toString("yyyy-MM").toStdString());
      show(QString::number(month.year()), QStringLiteral("%1").arg(month.month(), 2, 10, QChar(u'0')));
      result = review();
      EXPECT_TRUE(result.flags.empty()) << listed(result);
    }
  }
}

TEST_P(DemoHistoryReview, AMistypedFigureIsFlaggedWithTheStationsMedian) {
  createDemo(0);
  generate();
  const Decimal generated = window->form(4).itemDecimal(1, "nscxcby");
  ASSERT_FALSE(generated.isNull());
  // Ten times the hours, as with a digit too many.
  const QString typed = (generated * Decimal(10)).toFixed(1);
  // The form takes the value first, then the command runs with the typed text, as after an entry
  // by hand. Form index 4 is page 5, the number the flag gives.
  ASSERT_TRUE(window->form(4).setItem(1, "nscxcby", Value(Decimal::fromText(typed))));
  itemChangedCommand(*window, 4, 1, "nscxcby", typed);
  const ReviewResult result = review();
  const ReviewFlag* flag = find(result, "robust_z", "nscxcby");
  ASSERT_TRUE(flag) << listed(result);
  EXPECT_EQ(flag->page, 5);
  EXPECT_TRUE(flag->label.startsWith("15.1.1 保养工时")) << flag->label.toStdString();
  // Three years are stored, but the median covers the 24 months that end just before May 2003.
  EXPECT_TRUE(flag->why.startsWith("过去 24 个月（2001-05 至 2003-04）中位数 ")) << flag->why.toStdString();
  EXPECT_TRUE(flag->why.contains("本月 " + flag->value)) << flag->why.toStdString();
}

XL314_DATABASE_TEST_SUITE(DemoHistoryReview);

}  // namespace
}  // namespace xl::testing
