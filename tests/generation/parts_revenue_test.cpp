/*
 * Runs wf_bjsr over a few repair orders and compares the four sums it leaves in the working values
 * as one line of text, in which NULL and 0 stay apart. Two tests run it again with a tax flag on.
 */
#include "statistics_fixture.h"

namespace xl::testing {
namespace {

using PartsRevenue = StatisticsTest;

std::string revenue(const WorkingValues& v) {
  return "by " + text(v.id_bjby) + " yb " + text(v.id_ybbj) + " bj " + text(v.id_bjbj) + " sp " + text(v.id_spbj);
}

TEST_P(PartsRevenue, CustomerRevenueTakesOffLabourAndTheTaxOfTheLabourFlag) {
  order({.nsxh = 1, .cwtdh = "2-01", .nhj = 500, .nyhhgsf = 100, .nbgf = 60, .nsgf = 40, .nse = 30, .nclse = 20});
  order({.nsxh = 2, .cwtdh = "3-02", .nhj = 50, .nyhhgsf = 0, .nbgf = 0, .nsgf = 0, .nse = 5, .nclse = 2});
  run(wf_bjsr);
  // Order 1 gives 500 - 100 - 60 - 40 - 30 = 270; with ii_xc on, nclse replaces nse and the last
  // term is 20, hence 280.
  EXPECT_EQ(revenue(values), "by 270 yb 45 bj NULL sp 0");
  values.ii_xc = 1;
  run(wf_bjsr);
  EXPECT_EQ(revenue(values), "by 280 yb 48 bj NULL sp 0");
}

TEST_P(PartsRevenue, WarrantyRevenueNetOfTaxByThePartsFlag) {
  order({.nsxh = 1, .cwtdh = "1-01", .nsplf = 300, .nclse = 39});
  order(
      {.nsxh = 2, .cwtdh = "3-02", .nhj = 200, .lsp = 1, .nyhhgsf = 50, .nbgf = 0, .nsgf = 0, .nsplf = 113, .nse = 10});
  order({.nsxh = 3, .cwtdh = "4-03", .cxlzt = "2", .nsplf = 1000});  // not settled
  run(wf_bjsr);
  EXPECT_EQ(revenue(values), "by NULL yb 140 bj NULL sp 413");
  values.ii_xj = 1;
  run(wf_bjsr);
  // 361 is 300 - 39 = 261 plus 113 / 1.13 = 100, at the fixture's gi_sl of 13.
  EXPECT_EQ(revenue(values), "by NULL yb 140 bj NULL sp 361");
}

TEST_P(PartsRevenue, OneNullSumMakesTheCustomerFigureNull) {
  order({.nsxh = 1, .cwtdh = "5-01", .nhj = 500, .nyhhgsf = 100, .nbgf = 0, .nsgf = 0});  // nse NULL
  run(wf_bjsr);
  EXPECT_EQ(revenue(values), "by NULL yb NULL bj NULL sp 0");
}

XL314_DATABASE_TEST_SUITE(PartsRevenue);

}  // namespace
}  // namespace xl::testing
