/*
 * Checks how repair hours are sorted into the sums of the working values. The hour tests store
 * orders and items, run wf_yxsj and compare one line of text holding eight sums, so that a figure
 * in the wrong sum shows beside the others. ii_jsff chooses the source: with 0 the hours come from
 * the orders' ndgsj, apart from nx, which comes from dated items; with 1 or NULL they come from
 * the items. One more test checks the item nature conditions with plain queries, without wf_yxsj.
 */
#include "generation/statistic_conditions.h"
#include "statistics_fixture.h"

namespace xl::testing {
namespace {

using RepairTimes = StatisticsTest;

std::string hours(const WorkingValues& v) {
  return "by " + text(v.id_bygs) + " yb " + text(v.id_ybgs) + " bj " + text(v.id_bjgs) + " C " + text(v.id_c) + " G " +
         text(v.id_g) + " nx " + text(v.id_nxgs) + " pdi " + text(v.id_pdigs) + " I " + text(v.id_i);
}

TEST_P(RepairTimes, OrderHoursWithMethodZero) {
  order({.nsxh = 1, .cwtdh = "2-01", .ndgsj = "3.5"});
  item({.nsxh = 1, .nxh = 1, .cxz = "0", .nyxsj = 9});  // not read with method 0
  order({.nsxh = 2, .cwtdh = "4-02", .ndgsj = "1.25"});
  order({.nsxh = 3, .cwtdh = "1-03", .ndgsj = 2});
  order({.nsxh = 4, .cwtdh = "0-04", .cxlzt = "2", .cfph = "F4", .ndgsj = 7});  // settled, but not status 1
  order({.nsxh = 5, .cwtdh = "8-05", .ndgsj = 1});
  order({.nsxh = 6, .cwtdh = "5-06", .ndgsj = 4});
  order({.nsxh = 7, .cwtdh = "3-07", .cxlzt = "3"});
  item({.nsxh = 7, .nxh = 1, .dpgrq = "2003-05-31 23:59:00", .nyxsj = "0.5"});
  item({.nsxh = 7, .nxh = 2, .dpgrq = "2003-06-01 00:00:00", .nyxsj = 8});  // the day after the period
  run(wf_yxsj);
  EXPECT_EQ(hours(values), "by 3.5 yb 1.25 bj 4 C 8.75 G 2 nx 0.5 pdi 1 I 1.5");
}

// The nature tests compare with each code, which SQLite evaluates much
// faster than a list: they must take the items that the lists take.
TEST_P(RepairTimes, ItemNatureTestsFindWhatTheListsFind) {
  long long key = 0;
  for (const Value& nature : {Value(), Value("1"), Value("2"), Value("3"), Value(""), Value(" "), Value("A")})
    item({.nsxh = 1, .nxh = ++key, .cxz = nature});
  const auto items = [&](const SqlFragment& condition) {
    const SqlFragment sql = SqlFragment("SELECT i.nxh FROM dxl014 i WHERE ") + condition + " ORDER BY i.nxh";
    const auto rows = db().selectRows(sql.text, sql.params);
    EXPECT_TRUE(rows) << db().lastError().toStdString();
    std::string keys;
    for (const auto& r : rows.value_or(std::vector<std::vector<QVariant>>{}))
      keys += r[0].toString().toStdString() + ' ';
    return keys;
  };
  EXPECT_EQ(items(warrantyWorkItems()), items(SqlFragment("i.cxz IN ('1', '2')")));
  // For a NULL nature both IN and NOT IN give NULL, so item 1 belongs to neither side.
  EXPECT_EQ(items(otherWorkItems()), items(SqlFragment("i.cxz NOT IN ('1', '2')")));
  // The literal keys are needed as well: two empty results would also be equal.
  EXPECT_EQ(items(warrantyWorkItems()), "2 3 ");
}

TEST_P(RepairTimes, ItemHoursSplitByNature) {
  values.ii_jsff = 1;
  order({.nsxh = 1, .cwtdh = "3-01"});
  item({.nsxh = 1, .nxh = 1, .cxz = "0", .nyxsj = 2});
  item({.nsxh = 1, .nxh = 2, .cxz = "1", .nyxsj = 1});
  item({.nsxh = 1, .nxh = 3, .nyxsj = 6});                          // NULL nature counts nowhere
  order({.nsxh = 2, .cwtdh = "3-02", .cxlzt = "2", .cfph = "F2"});  // settled, not status 1
  item({.nsxh = 2, .nxh = 1, .cxz = "0", .nyxsj = 2});
  item({.nsxh = 2, .nxh = 2, .cxz = "2", .nyxsj = 5});
  order({.nsxh = 3, .cwtdh = "8-03"});
  item({.nsxh = 3, .nxh = 1, .cxz = "1", .nyxsj = "0.75"});  // PDI and warranty
  order({.nsxh = 4, .cwtdh = "1-04"});
  item({.nsxh = 4, .nxh = 1, .cxz = "0", .nyxsj = 3});  // any nature on a claim
  run(wf_yxsj);
  // yb takes the nature 0 items of both 3- orders, 2 + 2. G is 1 + 0.75 + 3 = 4.75, without the 5
  // of the settled order; the 0.75 counts in pdi and in G.
  EXPECT_EQ(hours(values), "by 0 yb 4 bj 0 C 4 G 4.75 nx 0 pdi 0.75 I 0.75");
}

TEST_P(RepairTimes, NullMethodReadsItemsAndNoRowsGiveZero) {
  values.ii_jsff = Int();
  values.id_bygs = 9;
  order({.nsxh = 1, .cwtdh = "2-01", .ndgsj = 5});
  run(wf_yxsj);
  // The order has no items, so its ndgsj of 5 is not used, and the 9 left in id_bygs is replaced
  // by 0.
  EXPECT_EQ(hours(values), "by 0 yb 0 bj 0 C 0 G 0 nx 0 pdi 0 I 0");
}

XL314_DATABASE_TEST_SUITE(RepairTimes);

}  // namespace
}  // namespace xl::testing
