/*
 * Orders and internal work items are stored in the database, wf_adtc or wf_jdtc is run directly,
 * and the counts left in the shared working values are compared as text. wf_adtc splits the month
 * by order type and wf_jdtc by model group. Settled orders count once per category they match,
 * whereas internal orders count through their dated items.
 */
#include "statistics_fixture.h"

namespace xl::testing {
namespace {

using OrderCounts = StatisticsTest;

TEST_P(OrderCounts, ByOrderTypeCountsEachCategoryAnOrderFallsInto) {
  order({.nsxh = 1, .cwtdh = "0-01"});
  order({.nsxh = 2, .cwtdh = "2-02", .lsb = 1});  // maintenance and first service
  order({.nsxh = 3, .cwtdh = "1-03", .lsp = 1});  // one claim
  order({.nsxh = 4, .cwtdh = "3-04", .lsp = 1});  // general repair and claim
  order({.nsxh = 5, .cwtdh = "4-05"});
  order({.nsxh = 6, .cwtdh = "7-06", .djsrq = "2003-05-31 23:59:00"});
  order({.nsxh = 7, .cwtdh = "5-07"});
  order({.nsxh = 8, .cwtdh = "6-08"});
  order({.nsxh = 9, .cwtdh = "3-09", .djsrq = "2003-06-01 00:00:00"});  // after the period
  order({.nsxh = 10, .cwtdh = "3-10", .cxlzt = "2"});                   // no invoice: not settled
  order({.nsxh = 11, .cwtdh = "3-11", .cxlzt = "3"});                   // internal, dated by its items
  for (int n = 1; n <= 3; ++n) item({.nsxh = 11, .nxh = n, .dpgrq = "2003-05-31 18:00:00"});
  item({.nsxh = 11, .nxh = 4, .dpgrq = "2003-06-01 08:00:00"});
  item({.nsxh = 1, .nxh = 1});  // items of settled orders are not vehicles of other departments
  run(wf_adtc);
  // Eight settled orders give ten counts, because orders 2 and 4 each fall into two categories;
  // the three May items bring ii_zs to 13. Order 3 matches the claim category by both number and
  // flag, yet adds one.
  EXPECT_EQ(text(values.ii_sb), "2");
  EXPECT_EQ(text(values.ii_sp), "2");
  EXPECT_EQ(text(values.ii_by), "1");
  EXPECT_EQ(text(values.ii_yb), "3");
  EXPECT_EQ(text(values.ii_bj), "1");
  EXPECT_EQ(text(values.ii_fg), "1");
  EXPECT_EQ(text(values.ii_pdi), "0");
  EXPECT_EQ(text(values.ii_nx), "3");
  EXPECT_EQ(text(values.ii_zs), "13");
}

TEST_P(OrderCounts, UnsetFinanceFlagSelectsNoSettledOrderButInternalItemsStillCount) {
  host.gb_cwaz = std::nullopt;
  order({.nsxh = 1, .cwtdh = "2-01", .lflbs = 1});
  order({.nsxh = 2, .cwtdh = "2-02", .cxlzt = "3"});
  item({.nsxh = 2, .nxh = 1});
  // The old 5 must come back as 0, which shows that the count is written even when no order is
  // selected.
  values.ii_by = 5;
  run(wf_adtc);
  EXPECT_EQ(text(values.ii_by), "0");
  EXPECT_EQ(text(values.ii_nx), "1");
  EXPECT_EQ(text(values.ii_zs), "1");
}

TEST_P(OrderCounts, ByModelGroupSplitsMechanicalAndBodyWork) {
  for (const auto& [model, group] :
       {std::pair{"M1", "1"}, std::pair{"M2", "2"}, std::pair{"M6", "6"}, std::pair{"M7", "7"}})
    row("dxl002", {{"ccxh", model}, {"cybcx", group}});
  order({.nsxh = 1, .cwtdh = "0-01", .ccxh = "M2"});            // mechanical and first service of group 2
  order({.nsxh = 2, .cwtdh = "2-02", .lsb = 1, .ccxh = "M1"});  // mechanical, maintenance, first service
  order({.nsxh = 3, .cwtdh = "6-03", .ccxh = "M1"});            // mechanical, repeat repair
  order({.nsxh = 4, .cwtdh = "5-04", .ccxh = "M1"});            // body/paint
  order({.nsxh = 5, .cwtdh = "3-05", .ccxh = "M6"});
  order({.nsxh = 6, .cwtdh = "5-06", .ccxh = "M6"});
  order({.nsxh = 7, .cwtdh = "3-07", .ccxh = "M7"});  // group outside '1' to '6'
  order({.nsxh = 8, .cwtdh = "3-08", .ccxh = "XX"});  // model not listed
  order({.nsxh = 9, .cwtdh = "3-09", .cxlzt = "3", .ccxh = "M1"});
  order({.nsxh = 10, .cwtdh = "3-10", .cxlzt = "3", .ccxh = "M6"});
  item({.nsxh = 9, .nxh = 1});
  item({.nsxh = 9, .nxh = 2});
  item({.nsxh = 9, .nxh = 3, .dpgrq = "2003-06-02 08:00:00"});
  item({.nsxh = 10, .nxh = 1});
  // wf_get11 leaves these two totals at zero before any counting; this test calls wf_jdtc
  // directly, so it sets them itself.
  values.ii_jd = 0;
  values.ii_bj = 0;
  run(wf_jdtc);
  const auto groups = [](const GroupCounts& counts, int last) {
    std::string s;
    for (int i = 1; i <= last; ++i) s += (i > 1 ? " " : "") + text(counts[i]);
    return s;
  };
  // Orders 2 and 3 are the 2 of group 1, order 1 is the 1 of group 2. Orders 7 and 8 appear in no
  // count, as their model leads to no group from 1 to 6.
  EXPECT_EQ(groups(values.ii_jdjd, 5), "2 1 0 0 0");
  EXPECT_EQ(groups(values.ii_jdbj, 5), "1 0 0 0 0");
  EXPECT_EQ(groups(values.ii_jdsb, 5), "1 1 0 0 0");
  EXPECT_EQ(groups(values.ii_jdby, 5), "1 0 0 0 0");
  EXPECT_EQ(groups(values.ii_jdcf, 5), "1 0 0 0 0");
  EXPECT_EQ(groups(values.ii_nxtc, 6), "2 0 0 0 0 1");
  EXPECT_EQ(text(values.ii_qtjd), "2");  // one order and one internal item
  EXPECT_EQ(text(values.ii_qtbj), "1");
  // 3 orders in ii_jdjd, 2 internal items of group 1 and the 2 in ii_qtjd make 7. First service,
  // maintenance and repeat repair are further views of the same orders and are not added again.
  EXPECT_EQ(text(values.ii_jd), "7");
  EXPECT_EQ(text(values.ii_bj), "2");
  EXPECT_EQ(text(values.ii_zs), "9");
}

XL314_DATABASE_TEST_SUITE(OrderCounts);

}  // namespace
}  // namespace xl::testing
