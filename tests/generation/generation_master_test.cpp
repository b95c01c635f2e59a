/*
 * Station figures, monthly records, orders and stock documents are stored, then wf_get11 runs the
 * whole generation and its working values are checked as text, with "NULL" for a null. The
 * generation combines the month's own figures with the previous month's running totals and derives
 * sums, rates and profits from them. Host and working values live on between runs within a test,
 * so several tests plant old values to see which are reset, overwritten or kept.
 */
#include "statistics_fixture.h"
#include "support/report_rows.h"

namespace xl::testing {
namespace {

class GenerationMaster : public StatisticsTest {
protected:
  // The year is fixed at 2003; a record of another year needs insertRecord() itself.
  void record(const char* month, Columns figures) { insertRecord(db(), "2003", month, std::move(figures)); }
  void profile(Columns figures) { insertProfile(db(), std::move(figures)); }
};

TEST_P(GenerationMaster, ComputesTheWorkingValuesOfTheMonth) {
  values.ii_bs = 1;
  // Headcounts are paired with percentages: njdslgr with nslnl, njdbslgr with nbslnl. Groups with
  // a headcount of 0 add nothing.
  profile({{"nywjd", 3},
           {"njdslgr", 3},
           {"nslnl", 50},
           {"njdbslgr", 1},
           {"nbslnl", 100},
           {"njdxtgr", 0},
           {"nxtnl", 30},
           {"nbjslgr", 0},
           {"nbjbslgr", 0},
           {"nbjxtgr", 0},
           {"njdgw", 4}});
  record("05", {{"ngzr", 20},
                {"nfscxwgs", "12.5"},
                {"ngsde", 80},
                {"nspgwde", 60},
                {"nqtsr", 1000},
                {"nfscxwgs1", 50},
                {"nggf1", 7}});
  // The previous month supplies the running totals. Its figure for id_g1 is left out, so that
  // total must become NULL, not start from zero.
  record("04", {{"nscxgsc1", 100},
                {"nscxgsi1", 5},
                {"ngssrc1", 1000},
                {"ngssrg1", 10},
                {"ngssri1", 0},
                {"nnncb1", 33},
                {"nbjxssr1", 10},
                {"nbjwxsr1", 20},
                {"nbjxscb1", 30},
                {"nbjwxcb1", 40}});
  order({.nsxh = 1, .cwtdh = "2-01", .nhj = 500, .nyhhgsf = 100, .nbgf = 0, .nsgf = 0, .ndgsj = 2, .nse = 30});
  order({.nsxh = 2, .cwtdh = "3-02", .cxlzt = "2", .nhj = 999});  // not settled
  // R1 belongs to the settled order and R2 to the unsettled one, so only R1's items may reach the
  // cost: 50 x 2 = 100, without the 999.
  row("dbj028", {{"cgsh", "01"}, {"crcdh", "R1"}, {"nsxh", 1}});
  row("dbj028", {{"cgsh", "01"}, {"crcdh", "R2"}, {"nsxh", 2}});
  row("dbj029", {{"crcdh", "R1"}, {"nxh", 1}, {"ncbdj", 50}, {"nrcsl", 2}});
  row("dbj029", {{"crcdh", "R2"}, {"nxh", 1}, {"ncbdj", 999}, {"nrcsl", 1}});
  // Stock of company 01 is 10 x 3 + 10 x 1 + 5 x 2 = 50. P1 lies in two stores but is one part,
  // giving two parts in id_kcpz; company 02 would add 10000 if it were not kept out.
  for (const auto& [cgsh, store, part, price, quantity] :
       {std::tuple{"01", "W1", "P1", 10, 3}, std::tuple{"01", "W2", "P1", 10, 1}, std::tuple{"01", "W1", "P2", 5, 2},
        std::tuple{"02", "W1", "P1", 100, 100}})
    row("dbj030", {{"cgsh", cgsh}, {"cckbh", store}, {"cbjbh", part}, {"ndj", price}, {"nkcsl", quantity}});
  // D1 and D2 lie inside May, D3 and D4 just outside it on either side, so id_dhcs is 2.
  for (const auto& [number, date] : {std::pair{"D1", "2003-05-01 09:00:00"}, std::pair{"D2", "2003-05-31 23:00:00"},
                                     std::pair{"D3", "2003-04-30 09:00:00"}, std::pair{"D4", "2003-06-01 09:00:00"}})
    row("dbj022", {{"cgsh", "01"}, {"cdddh", number}, {"dddrq", date}});

  run(wf_get11);
  const WorkingValues& v = values;
  EXPECT_EQ(text(v.ii_by), "1");
  EXPECT_EQ(text(v.ii_zs), "1");
  EXPECT_EQ(text(v.id_gzr), "20");
  // One vehicle over 20 working days, 1 / 20.
  EXPECT_EQ(text(v.id_rtc), "0.05");
  EXPECT_EQ(text(v.id_w), "12.5");
  EXPECT_EQ(text(v.ii_gsde), "80");
  EXPECT_EQ(text(v.ii_spgsde), "60");
  EXPECT_EQ(text(v.id_w1), "50");
  EXPECT_EQ(text(v.id_ggf1), "7");
  EXPECT_EQ(text(v.id_kgcb1), "NULL");
  EXPECT_EQ(text(v.ii_ywjd), "3");
  EXPECT_EQ(text(v.id_jdry), "2.5");  // 3 x 50% + 1 x 100%, in decimals
  EXPECT_EQ(text(v.id_bjry), "0");
  EXPECT_EQ(text(v.id_scxry), "2.5");
  EXPECT_EQ(text(v.ii_zrs), "3");
  EXPECT_EQ(text(v.ii_gw), "4");  // no body/paint stations: 0
  // Running total plus the month: 100 + 2 from the settled order.
  EXPECT_EQ(text(v.id_c1), "102");
  EXPECT_EQ(text(v.id_g1), "NULL");  // the previous month's figure is NULL
  EXPECT_EQ(text(v.id_i1), "5");
  EXPECT_EQ(text(v.id_gssrc1), "1100");
  EXPECT_EQ(text(v.id_gssrg1), "10");
  EXPECT_EQ(text(v.id_mbcb1), "33");
  EXPECT_EQ(text(v.id_bjlse), "0");
  EXPECT_EQ(text(v.id_bjcgcb), "0");
  EXPECT_EQ(text(v.id_bjlslr), "0");
  // The order's 500 less 100 labour and 30 tax leaves 370 for parts.
  EXPECT_EQ(text(v.id_bjby), "370");
  EXPECT_EQ(text(v.id_bjbj), "0");
  EXPECT_EQ(text(v.id_wxbj), "370");
  EXPECT_EQ(text(v.id_wxcgcb), "100");
  EXPECT_EQ(text(v.id_wxbjlr), "270");
  EXPECT_EQ(text(v.id_bjlr), "270");
  // Other income 1000, parts 370 and labour 100 make 1470; the cost of 100 is not deducted here.
  EXPECT_EQ(text(v.id_yyye), "1470");
  EXPECT_EQ(text(v.id_bjkcje), "50");
  EXPECT_EQ(text(v.id_kcpz), "2");
  EXPECT_EQ(text(v.id_dhcs), "2");
  EXPECT_EQ(text(v.id_bjxssr1), "10");
  // 20 carried over plus this month's 370; the matching cost below is 40 + 100.
  EXPECT_EQ(text(v.id_bjwxsr1), "390");
  EXPECT_EQ(text(v.id_bjxscb1), "30");
  EXPECT_EQ(text(v.id_bjwxcb1), "140");
}

TEST_P(GenerationMaster, YearToDateAddsThePreviousMonthOfTheSameYearOnly) {
  values.ii_bs = 1;
  order({.nsxh = 1, .cwtdh = "2-01", .ndgsj = 2});
  record("01", {{"nscxgsc1", 50}, {"nbjwxcb1", 5}});
  record("09", {{"nscxgsc1", 100}, {"nbjwxcb1", 9}});
  // December holds large figures so that carrying them into January would show at once.
  insertRecord(db(), "2002", "12", {{"nscxgsc1", 900}, {"nbjwxcb1", 900}});
  const struct {
    const char* month;
    const char* c1;
    const char* bjwxcb1;
  } cases[] = {{"10", "102", "9"}, {"02", "52", "5"}, {"01", "2", "0"}, {"03", "2", "0"}};
  for (const auto& c : cases) {
    // Only the month text changes, so the order's own 2 is part of each result. Month 10 finds
    // "09" and gives 100 + 2, while 03 finds no record for 02 and starts from zero.
    host.gs_dqy = QString::fromLatin1(c.month);
    // Old totals must not survive: January gives 2, not 1002.
    values.id_c1 = 1000;
    values.ld_bjwxcb1 = 1000;
    run(wf_get11);
    EXPECT_EQ(text(values.id_c1), c.c1) << c.month;
    EXPECT_EQ(text(values.id_bjwxcb1), c.bjwxcb1) << c.month;
  }
}

TEST_P(GenerationMaster, ReportTypeChoosesTheCountsAndTotalsStartFromZero) {
  row("dxl002", {{"ccxh", "M1"}, {"cybcx", "1"}});
  order({.nsxh = 1, .cwtdh = "5-01", .ccxh = "M1"});
  order({.nsxh = 2, .cwtdh = "3-02", .ccxh = "M1"});

  // A null report type runs neither count, so ii_zs keeps its 42, but ii_jd and ii_bj are zeroed
  // before the choice is made.
  values.ii_bs = Int();
  values.ii_zs = 42;
  run(wf_get11);
  EXPECT_EQ(text(values.ii_zs), "42");
  EXPECT_EQ(text(values.ii_jd), "0");
  EXPECT_EQ(text(values.ii_bj), "0");
  EXPECT_EQ(text(values.ii_yb), "NULL");

  values.ii_bs = 0;
  run(wf_get11);
  // Run twice on purpose: if the totals were not zeroed each time, ii_jd and ii_bj would reach 2.
  run(wf_get11);
  EXPECT_EQ(text(values.ii_jd), "1");
  EXPECT_EQ(text(values.ii_bj), "1");
  EXPECT_EQ(text(values.ii_zs), "2");
  EXPECT_EQ(text(values.ii_yb), "NULL");

  values.ii_bs = 1;
  run(wf_get11);
  // ii_yb is written only by the count for report type 1, which is why it was NULL until now;
  // ii_bj is filled by both counts.
  EXPECT_EQ(text(values.ii_yb), "1");
  EXPECT_EQ(text(values.ii_bj), "1");
  EXPECT_EQ(text(values.ii_zs), "2");
}

TEST_P(GenerationMaster, NullFiguresTravelOnWhereNoStepReplacesThem) {
  values.ii_bs = 1;
  profile({{"njdslgr", Value()}, {"nslnl", 100}, {"nbjslgr", Value()}});
  // Zero working days give a rate of 0 and no division error, whereas a null number of days, set
  // further down, gives NULL.
  record("05", {{"ngzr", 0}, {"nqtsr", Value()}});
  run(wf_get11);
  EXPECT_EQ(text(values.id_rtc), "0");
  // The null headcount becomes 0 here but stays NULL in id_bjry, which then makes the sum id_scxry
  // NULL too.
  EXPECT_EQ(text(values.id_jdry), "0");
  EXPECT_EQ(text(values.id_bjry), "NULL");
  EXPECT_EQ(text(values.id_scxry), "NULL");
  EXPECT_EQ(text(values.ii_zrs), "NULL");
  EXPECT_EQ(text(values.id_yyye), "NULL");

  db().execute(QStringLiteral("UPDATE dxl023 SET ngzr = NULL"));
  run(wf_get11);
  EXPECT_EQ(text(values.id_rtc), "NULL");
}

TEST_P(GenerationMaster, SalesOrderCountsOnceHoweverManyDocumentsServeIt) {
  sale({.cxsdh = "S1", .nje = 200, .nse = 20, .lflbs = 1, .cjsfs = "1"});
  // Joining the order to its three documents would triple the income to 540. Expected are 200 - 20
  // = 180 in income, 2 x 30 + 1 x 15.5 = 75.5 in cost and 104.5 in profit.
  for (const char* document : {"R1", "R2", "R3"}) row("dbj028", {{"cgsh", "01"}, {"crcdh", document}, {"cdydh", "S1"}});
  row("dbj034", {{"cxsdh", "S1"}, {"nxh", 1}, {"nxssl", 2}, {"ncbdj", 30}});
  row("dbj034", {{"cxsdh", "S1"}, {"nxh", 2}, {"nxssl", 1}, {"ncbdj", "15.5"}});
  // This sale qualifies under either finance setting, so the figures must not change.
  for (bool finance : {false, true}) {
    host.gb_cwaz = finance;
    run(wf_get11);
    EXPECT_EQ(text(values.id_bjlse), "180") << "finance " << finance;
    EXPECT_EQ(text(values.id_bjcgcb), "75.5") << "finance " << finance;
    EXPECT_EQ(text(values.id_bjlslr), "104.5") << "finance " << finance;
  }
}

TEST_P(GenerationMaster, FailedStatementLeavesItsTargetsAndTheRestGoesOn) {
  values.ii_bs = 1;
  order({.nsxh = 1, .cwtdh = "2-01", .ndgsj = 2});
  row("dbj022", {{"cgsh", "01"}, {"cdddh", "D1"}, {"dddrq", "2003-05-02 09:00:00"}});
  ASSERT_GE(db().execute(QStringLiteral("DROP VIEW v_xl314")), 0);
  ASSERT_GE(db().execute(QStringLiteral("DROP TABLE dbj030")), 0);
  // Recognisable old values: a failed statement must leave them as they are, neither zero nor
  // NULL.
  values.id_bjkcje = 7;
  values.id_kcpz = 9;
  values.id_gzr = 3;  // no record of the month: its figures stay
  run(wf_get11);
  EXPECT_EQ(text(values.id_bjkcje), "7");
  EXPECT_EQ(text(values.id_kcpz), "9");
  EXPECT_EQ(text(values.id_gzr), "3");
  // The order count and the hours in id_c do not depend on the dropped table and are still
  // computed.
  EXPECT_EQ(text(values.id_dhcs), "1");
  EXPECT_EQ(text(values.id_c), "2");
}

XL314_DATABASE_TEST_SUITE(GenerationMaster);

}  // namespace
}  // namespace xl::testing
