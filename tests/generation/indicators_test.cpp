/*
 * Checks the ratios and totals that are worked out again when a stored monthly record is shown
 * rather than generated. A test stores a record, usually with a few columns changed, and show()
 * loads it into the window's working values and forms, from which the results are read. The window
 * and its working values live on between calls of show() within a test, so figures of an earlier
 * call are still there when the next one starts. Zero divisors, NULL figures and a missing record
 * each have their own expected outcome.
 */
#include "generation/page_filling.h"
#include "support/report_window_fixture.h"

namespace xl {
namespace {

// The indicators of the stored record of April 2003.
class Indicators : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it has to be
    // looked for here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}});
  }

  // A record whose every indicator has a value of its own, with `changes`
  // put over it.
  void storeRecord(const testing::Columns& changes = {}) {
    // Keyed by column, so that a change replaces the default figure instead of listing the column
    // twice in the insert.
    std::map<QString, Value> figures = {
        {"ngzr", "20.0"},
        {"njd", 60},
        {"nbj", 40},
        {"nywjd", 2},
        {"njdslgr", "4.0"},
        {"nslnl", 100},
        {"njdbslgr", "3.0"},
        {"nbslnl", 50},
        {"njdxtgr", "2.0"},
        {"nxtnl", 50},
        {"nbjslgr", "1.0"},
        {"nbjbslgr", "0.0"},
        {"nbjxtgr", "0.0"},
        {"ngsde", "50.00"},
        {"ngssrc", "1000.00"},
        {"ngssri", "500.00"},
        {"nscxgsc", "12.0"},
        {"nscxgsi", "8.0"},
        {"nspgwde", "25.00"},
        {"ngssrg", "500.00"},
        {"nscxgsg", "10.0"},
        {"ngssrc1", "4000.00"},
        {"ngssri1", "2000.00"},
        {"ngssrg1", "2000.00"},
        {"nqtsr", "100.00"},
        {"nbjxssr", "300.00"},
        {"nbjwxsr", "500.00"},
        {"nbjxscb", "200.00"},
        {"nbjwxcb", "300.00"},
        {"njdgw", 8},
        {"nbjgw", 2},
        {"nadsb", 1},
        {"nadby", 2},
        {"nadsp", 3},
        {"nadybwx", 4},
        {"nadbj", 5},
        {"nadpdi", 6},
        {"nadcf", 7},
        {"nadqtbm", 8},
    };
    for (const auto& [column, value] : changes) figures[column] = value;
    testing::Columns columns;
    for (const auto& [column, value] : figures) columns.push_back({column, value});
    insertRecord("2003", "04", columns);
  }

  // Shows the stored report of April 2003 as the generate command does.
  void show(const Int& ii_bs = 0) {
    if (!window) openWindow();
    WorkingValues& v = window->values();
    v.ii_bs = ii_bs;
    v.ii_fs = 0;
    v.is_dqn = QStringLiteral("2003");
    v.is_dqy = QStringLiteral("04");
    // The order matters: with ii_fs 0 wf_get1_8 reloads the forms, which would wipe out the ratios
    // that wf_cx writes into them.
    wf_get1_8(*window);
    wf_cx(*window);
  }
  QString shown(int form, const char* column) { return window->form(form).displayText(1, column); }
};

TEST_P(Indicators, WritesTheRatiosOfTheStoredRecord) {
  storeRecord();
  show();
  // The vehicles are 60 + 40 = 100, the working places 8 + 2 = 10 and the labour income 1000 + 500
  // + 500 = 2000, so mgr is 2000 / 8, mgw 2000 / 10 and mcl 2000 / 100. mgr1, mgw1 and mcl1 divide
  // the parts income 300 + 500 = 800 in the same way. ldxl is (1000 + 500) / ((12 + 8) * 50) =
  // 1.5, and lr2 is 100 + 800 - 200 - 300 = 400.
  const std::vector<ItemText> expected = {
      {6, "mgr", "250"}, {6, "mgr1", "100"},  {3, "rtcgw", "0.5"},  {6, "mgw1", "80"}, {6, "mgw", "200"},
      {6, "mcl1", "8"},  {3, "rwxsj", "0.3"}, {6, "mcl", "20"},     {7, "gzr", "20"},  {7, "gssr", "2000"},
      {3, "rtc", "5"},   {1, "mrjd", "2.5"},  {2, "jdgr", "6.5"},   {2, "bjgr", "1"},  {4, "ldxl", "1.5"},
      {4, "ldgxl", "2"}, {6, "gssr", "2000"}, {6, "gssr1", "8000"}, {6, "zgs", "30"},  {6, "zrs", "8"},
      {6, "lr2", "400"}, {6, "lr2l", "2900"},
  };
  expectItemTexts(expected);
  // 5 vehicles a day over 7.5 effective workers, held at the column's two
  // fraction digits; the income per worker divides by the head count 8.
  EXPECT_EQ(item(3, "rtcr").toText(), QStringLiteral("0.67"));
  EXPECT_EQ(window->values().ii_zrs.value(), 8);
  // The second and third worker figures are weighted by their percentages: 4 + 3 * 0.5 + 2 * 0.5 =
  // 6.5 for jdgr, plus 1 for bjgr. ii_zrs holds this 7.5 as the whole number 8.
  EXPECT_EQ(window->values().id_scxry.toString(), QStringLiteral("7.5"));
}

TEST_P(Indicators, VehicleCountComesFromTheCountsOfTheReportType) {
  storeRecord();
  const struct {
    Int ii_bs;
    // Type 0 adds njd and nbj, 60 + 40. Type 1 and NULL add the eight order type counts, 1 + 2 +
    // ... + 8 = 36.
    long long vehicles;
  } cases[] = {{0, 100}, {1, 36}, {Int(), 36}};
  for (const auto& c : cases) {
    show(c.ii_bs);
    EXPECT_EQ(window->values().ii_zs.value(), c.vehicles) << c.ii_bs.toString().toStdString();
  }
}

TEST_P(Indicators, ZeroDivisorsGiveZero) {
  const struct {
    testing::Columns record;
    std::vector<std::pair<int, const char*>> zeros;
  } cases[] = {
      {{{"ngzr", "0.0"}}, {{3, "rtc"}, {3, "rtcgw"}, {3, "rtcr"}, {1, "mrjd"}}},
      {{{"njdgw", 0}, {"nbjgw", 0}}, {{6, "mgw"}, {6, "mgw1"}, {3, "rtcgw"}}},
      {{{"njd", 0}, {"nbj", 0}}, {{6, "mcl"}, {6, "mcl1"}, {3, "rwxsj"}}},
      {{{"nywjd", 0}}, {{1, "mrjd"}}},
      {{{"njdslgr", "0.0"}, {"njdbslgr", "0.0"}, {"njdxtgr", "0.0"}, {"nbjslgr", "0.0"}},
       {{6, "mgr"}, {6, "mgr1"}, {3, "rtcr"}}},
      {{{"nscxgsc", "0.0"}, {"nscxgsi", "0.0"}, {"ngsde", "0.00"}}, {{4, "ldxl"}}},
      {{{"nscxgsg", "0.0"}, {"nspgwde", "0.00"}}, {{4, "ldgxl"}}},
  };
  for (const auto& c : cases) {
    // The cases share one month, so the record of the case before has to go first.
    db().execute(QStringLiteral("DELETE FROM dxl023"));
    storeRecord(c.record);
    show();
    for (const auto& [form, column] : c.zeros) EXPECT_EQ(item(form, column).toText(), QStringLiteral("0")) << column;
  }
}

TEST_P(Indicators, NullFiguresLeaveTheirIndicatorsEmpty) {
  storeRecord({{"nqtsr", Value()}, {"nadcf", Value()}});
  show(0);
  for (const char* column : {"lr2", "lr2l"}) EXPECT_TRUE(item(6, column).isNull()) << column;
  // With type 0 the vehicle count comes from njd and nbj, so the NULL in nadcf does not reach mcl.
  EXPECT_EQ(item(6, "mgr").toText(), QStringLiteral("250"));
  EXPECT_EQ(item(6, "mcl").toText(), QStringLiteral("20"));

  // By order type one NULL count makes the vehicle count NULL: no zero guard holds.
  show(1);
  EXPECT_TRUE(window->values().ii_zs.isNull());
  for (const auto& [form, column] :
       std::vector<std::pair<int, const char*>>{{6, "mcl"}, {6, "mcl1"}, {3, "rwxsj"}, {3, "rtc"}})
    EXPECT_TRUE(item(form, column).isNull()) << column;
}

TEST_P(Indicators, ZeroHourRateWithHoursLeavesTheEfficiencyEmpty) {
  storeRecord({{"ngsde", "0.00"}, {"nspgwde", "0.00"}});
  show();
  // The hours are not 0, so the zero guard does not apply, and dividing by 20 * 0 gives NULL
  // instead of 0.
  EXPECT_TRUE(item(4, "ldxl").isNull());
  EXPECT_TRUE(item(4, "ldgxl").isNull());
  EXPECT_EQ(shown(4, "ldxl"), QString());
}

TEST_P(Indicators, PeriodWithoutARecordKeepsTheWorkingValues) {
  openWindow();
  WorkingValues& v = window->values();
  v.id_gzr = 21;
  v.ii_zs = 42;
  v.id_gssrc = 1000;
  // show() keeps the window opened above, so the three figures set here are what the missing
  // record could overwrite.
  show();
  EXPECT_EQ(v.id_gzr.toString(), QStringLiteral("21"));
  EXPECT_EQ(v.ii_zs.value(), 42);
  EXPECT_EQ(v.id_gssrc.toString(), QStringLiteral("1000"));
  EXPECT_EQ(window->dw_6().rowCount(), 0);
}

XL314_DATABASE_TEST_SUITE(Indicators);

}  // namespace
}  // namespace xl
