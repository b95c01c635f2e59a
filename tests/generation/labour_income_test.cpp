/*
 * Checks how wf_gssr adds up labour income into the sums C, G and I, depending on the order's
 * number prefix, status and flags. ii_xc switches the removal of tax on, and ii_gfsl is the tax
 * rate in percent.
 */
#include "statistics_fixture.h"

namespace xl::testing {
namespace {

using LabourIncome = StatisticsTest;

std::string income(const WorkingValues& v) {
  return "C " + text(v.id_gssrc) + " G " + text(v.id_gssrg) + " I " + text(v.id_gssri);
}

TEST_P(LabourIncome, AmountsAsTheyAreWithTheFlagOff) {
  order({.nsxh = 1, .cwtdh = "3-01", .lsb = 1, .nyhhgsf = 10, .nbgf = 20, .nsgf = 30, .nspgf = 40});
  order({.nsxh = 2, .cwtdh = "2-02", .cxlzt = "2", .cfph = "F2", .nyhhgsf = 100, .nspgf = 1000});  // never G
  order({.nsxh = 3, .cwtdh = "1-03", .nyhhgsf = 500, .nspgf = 7});                                 // G only
  order({.nsxh = 4, .cwtdh = "6-04", .nyhhgsf = 500});
  order({.nsxh = 5, .cwtdh = "8-05", .nyhhgsf = 500});
  order({.nsxh = 6, .cwtdh = "9-06", .nyhhgsf = 1, .ngfse = 99});  // any other prefix is C
  run(wf_gssr);
  // C is 10 + 20 + 30 from the first order, 100 from the second and 1 from the last. G is 40 + 7.
  EXPECT_EQ(income(values), "C 161 G 47 I 0");
}

TEST_P(LabourIncome, TaxTakenOffWithTheFlagSet) {
  values.ii_xc = 1;
  values.ii_gfsl = 13;
  order({.nsxh = 1,
         .cwtdh = "3-01",
         .lsb = 1,
         .nyhhgsf = 100,
         .nbgf = 0,
         .nsgf = 0,
         .ngfse = 10,
         .nspgf = 113});  // 113 / 1.13
  order({.nsxh = 2, .cwtdh = "1-02", .ngfse = 20, .nspgf = 200});
  order({.nsxh = 3, .cwtdh = "2-03", .cxlzt = "2", .cfph = "F3", .lsp = 1, .nspgf = 113});  // status 2: no G
  run(wf_gssr);
  // C is 100 - 10. G is 113 / 1.13 = 100 for the flagged order plus 200 - 20 = 180 for the 1-
  // order.
  EXPECT_EQ(income(values), "C 90 G 280 I 0");

  values.ii_gfsl = Int();  // no rate: the flagged orders of other types add nothing
  run(wf_gssr);
  EXPECT_EQ(income(values), "C 90 G 180 I 0");
}

TEST_P(LabourIncome, NullColumnOfOneOrderAddsNothingOfEveryOrderGivesZero) {
  order({.nsxh = 1, .cwtdh = "3-01", .nyhhgsf = 10, .nbgf = 5, .nsgf = 1});
  order({.nsxh = 2, .cwtdh = "3-02", .nyhhgsf = 10, .nsgf = 1});
  run(wf_gssr);
  // The result is as if each column were summed by itself: 20 + 5 + 2 = 27. Once nbgf is NULL in
  // both orders its sum is NULL, which makes the whole of C NULL, stored as 0.
  EXPECT_EQ(income(values), "C 27 G 0 I 0");

  db().execute(QStringLiteral("UPDATE dxl013 SET nbgf = NULL"));
  run(wf_gssr);
  EXPECT_EQ(income(values), "C 0 G 0 I 0");
}

XL314_DATABASE_TEST_SUITE(LabourIncome);

}  // namespace
}  // namespace xl::testing
