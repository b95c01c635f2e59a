/*
 * Checks the comparison panel cell by cell for a page with figures, then that a refresh after a
 * page change leaves no old rows behind.
 */
#include "insight/month_comparison_view.h"
#include "month_comparison_fixture.h"

#include <QLabel>
#include <QTableWidget>

namespace xl::testing {
namespace {

TEST_P(MonthComparisonTest, PanelShowsTheSelectedPageWithEmptyCellsForMissingMonths) {
  insertIncome("2003", "02", "100");
  insertIncome("2003", "03", "150");
  openWindow();
  press("2003", "03");
  window->selectPage(6);
  MonthComparisonView view(*window);
  view.show();

  const QTableWidget* table = view.table();
  // The row is found by its label's number, not its position; the assertion after the loop stops
  // the test before a missing row is read.
  int row = 0;
  while (row < table->rowCount() && !table->item(row, 0)->text().startsWith("22 ")) ++row;
  ASSERT_LT(row, table->rowCount());
  // Columns 1 to 5: the month, the month before and its change, then last year's pair, empty
  // without a 2002-03 record.
  const QStringList expected{"150.00", "100.00", "50.0%", "", ""};  // as the page shows them
  for (int column = 1; column <= 5; ++column)
    EXPECT_EQ(table->item(row, column)->text(), expected[column - 1]) << column;
  EXPECT_TRUE(view.caption()->text().contains("去年同月 2002-03")) << view.caption()->text().toStdString();

  window->selectPage(2);
  view.refresh();
  EXPECT_EQ(table->rowCount(), 0);
}

XL314_DATABASE_TEST_SUITE(MonthComparisonTest);

}  // namespace
}  // namespace xl::testing
