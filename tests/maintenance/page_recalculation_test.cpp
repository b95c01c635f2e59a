/*
 * Types into the pages of a generated report and checks what each entry moves: the hour totals,
 * efficiencies, repair time, year-to-date hours and work station counts. Entries go through the
 * page's form, which runs the recalculation, and results are read back from the forms or the
 * window's working values. Form indexes are one below the page numbers, so form 4 is page 5.
 */
#include "maintenance/page_recalculation.h"
#include "support/report_window_fixture.h"
#include "window/working_values_json.h"

namespace xl {
namespace {

// Typing into the pages of a freshly generated report of May 2003.
class PageRecalculation : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"njdgw", 4}, {"nbjgw", 2}});
    // April's year-to-date hours of 100, 50 and 20 are the base on which May's totals build in the
    // tests below.
    insertRecord("2003", "04", {{"nscxgsc1", "100.0"}, {"nscxgsg1", "50.0"}, {"nscxgsi1", "20.0"}});
    insertRecord("2003", "05");
    openWindow();
    services.messageAnswers = {1};
    services.dialogAnswers = {0};
    press("2003", "05");
    // Proves that the month was generated, not loaded as stored, which would leave 0 here.
    ASSERT_EQ(window->values().ii_fs.value(), 1);
  }

  // Types the entries of page 5 in order; each must be taken.
  void type(int form, const std::vector<std::pair<const char*, const char*>>& entries) {
    // A failed assertion leaves this helper but not its caller, so later checks may fail as a
    // consequence.
    for (const auto& [column, text] : entries)
      ASSERT_TRUE(window->form(form).enterText(1, column, text)) << column << " " << text;
  }
  // The first three hours add up to nscxgsc, the last two to nscxgsi, and nscxgsg stands alone.
  // Each entry recalculates, so the results are complete after the last one.
  void typeHours(const char* c1, const char* c2, const char* c3, const char* g, const char* i1, const char* i2) {
    type(4, {{"nscxcby", c1}, {"nscxcyb", c2}, {"nscxcbj", c3}, {"nscxgsg", g}, {"nqtbmcl", i1}, {"npdi", i2}});
  }
  // Reads the value the form holds, not its formatted display: "87" here where the page shows
  // "87.0".
  QString text(int form, const char* column) { return item(form, column).toText(); }
};

// One set of typed hours with the rates and vehicle count they meet, then the expected results as
// text. An empty string stands for NULL, both as an entry and as a result.
struct HoursCase {
  const char* name;
  const char* hours[6];  // nscxcby, nscxcyb, nscxcbj, nscxgsg, nqtbmcl, npdi
  Decimal gsde, spgsde;
  Int zs;
  const char *nscxgsc, *nscxgsi, *ldxl, *ldgxl, *rwxsj, *zgs;
};

// The example traced: ldxl is (600 + 150) / 5 / (60 + 10) = 2.14, ldgxl is 300 / 10 / 15 = 2, zgs
// is 60 + 15 + 10 = 85, and rwxsj is 85 / 40 = 2.125, rounded up to 2.13. Without hours the
// efficiencies are 0 even where the rate is 0 or NULL, while 0 vehicles give a repair time of 0.
TEST_P(PageRecalculation, HoursTotalsEfficienciesAndRepairTimeFollowTheEntries) {
  const HoursCase cases[] = {
      {"example", {"10", "20", "30", "15", "5", "5"}, 5, 10, 40, "60", "10", "2.14", "2", "2.13", "85"},
      {"no hours at all", {"0", "0", "0", "0", "0", "0"}, 5, 10, 40, "0", "0", "0", "0", "0", "0"},
      {"no vehicles", {"10", "20", "30", "15", "5", "5"}, 5, 10, 0, "60", "10", "2.14", "2", "0", "85"},
      // Hours without a labour-hour rate: the efficiency stays empty, as
      // everywhere a division by 0 shows.
      {"rates 0 and NULL", {"10", "20", "30", "15", "5", "5"}, 0, Decimal(), 40, "60", "10", "", "", "2.13", "85"},
      {"rates 0 without hours", {"0", "0", "0", "0", "0", "0"}, 0, Decimal(), 40, "0", "0", "0", "0", "0", "0"},
      // An emptied field is NULL, and NULL travels into every sum.
      {"empty PDI hours", {"10", "20", "30", "15", "5", ""}, 5, 10, 40, "60", "", "", "2", "", ""},
      {"NULL vehicles", {"10", "20", "30", "15", "5", "5"}, 5, 10, Int(), "60", "10", "2.14", "2", "", "85"},
  };
  for (const HoursCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Incomes, rates and vehicles are set before the typing, because the recalculation takes them
    // from the working values at each entry. The cases share one window, so they are set anew
    // every time.
    WorkingValues& v = window->values();
    v.id_gssrc = 600;
    v.id_gssri = 150;
    v.id_gssrg = 300;
    v.ii_gsde = c.gsde;
    v.ii_spgsde = c.spgsde;
    v.ii_zs = c.zs;
    typeHours(c.hours[0], c.hours[1], c.hours[2], c.hours[3], c.hours[4], c.hours[5]);
    EXPECT_EQ(text(4, "nscxgsc"), QString::fromLatin1(c.nscxgsc));
    EXPECT_EQ(text(4, "nscxgsg"), QString::fromLatin1(c.hours[3]));
    EXPECT_EQ(text(4, "nscxgsi"), QString::fromLatin1(c.nscxgsi));
    EXPECT_EQ(text(4, "ldxl"), QString::fromLatin1(c.ldxl));
    EXPECT_EQ(text(4, "ldgxl"), QString::fromLatin1(c.ldgxl));
    EXPECT_EQ(text(3, "rwxsj"), QString::fromLatin1(c.rwxsj));
    EXPECT_EQ(text(6, "zgs"), QString::fromLatin1(c.zgs));
    EXPECT_EQ(window->values().id_c.toString(), QString::fromLatin1(c.nscxgsc));
  }
}

TEST_P(PageRecalculation, OneChangedPartMovesTheTotalsAndTheYearToDateByItsDifference) {
  typeHours("10", "20", "30", "15", "5", "5");
  EXPECT_EQ(text(4, "nscxgsc1"), QStringLiteral("160"));  // 60 + April's 100
  EXPECT_EQ(text(4, "nscxgsg1"), QStringLiteral("65"));
  EXPECT_EQ(text(4, "nscxgsi1"), QStringLiteral("30"));

  // Two hours more move nscxgsc from 60 to 62, zgs from 85 to 87 and the year to date from 160 to
  // 162.
  type(4, {{"nscxcby", "12"}});
  EXPECT_EQ(text(4, "nscxgsc"), QStringLiteral("62"));
  EXPECT_EQ(text(6, "zgs"), QStringLiteral("87"));
  EXPECT_EQ(text(4, "nscxgsc1"), QStringLiteral("162"));
  EXPECT_EQ(window->dw_4().displayText(1, "zgs"), QStringLiteral("87.0"));  // the page's own total follows

  type(4, {{"nscxcby", "12"}});  // the same value again changes nothing further
  EXPECT_EQ(text(4, "nscxgsc1"), QStringLiteral("162"));
  // nscxgsi becomes 5 + 7.5 = 12.5, and with April's 20 the year to date is 32.5. zgs is 62 + 20 +
  // 12.5 = 94.5.
  type(4, {{"npdi", "7.5"}, {"nscxgsg", "20"}});
  EXPECT_EQ(text(4, "nscxgsi"), QStringLiteral("12.5"));
  EXPECT_EQ(text(4, "nscxgsi1"), QStringLiteral("32.5"));
  EXPECT_EQ(text(4, "nscxgsg1"), QStringLiteral("70"));
  EXPECT_EQ(text(6, "zgs"), QStringLiteral("94.5"));
}

TEST_P(PageRecalculation, TheYearToDateStartsFromTheMonthAloneWithoutThePreviousRecord) {
  // April must be gone before the month is generated again, since the report from SetUp already
  // carries its hours.
  ASSERT_EQ(db().execute(QStringLiteral("DELETE FROM dxl023 WHERE cyf = '04'")), 1);
  services.messageAnswers = {2, 1};  // the unsaved generation is given up
  services.dialogAnswers = {0};
  press("2003", "05");
  typeHours("10", "20", "30", "15", "5", "5");
  EXPECT_EQ(text(4, "nscxgsc1"), QStringLiteral("60"));
  EXPECT_EQ(text(4, "nscxgsg1"), QStringLiteral("15"));
  EXPECT_EQ(text(4, "nscxgsi1"), QStringLiteral("10"));
}

TEST_P(PageRecalculation, AStoredReportKeepsItsYearToDateLessItsMonthAsThePreviousHours) {
  // With these month hours, the previous hours are 100 - 30 = 70 and 50 - 10 = 40, and 20 less
  // NULL stays NULL.
  ASSERT_EQ(db().execute(QStringLiteral("UPDATE dxl023 SET nscxgsc = 30, nscxgsg = 10, nscxgsi = NULL "
                                        "WHERE cyf = '04'")),
            1);
  press("2003", "04");
  ASSERT_EQ(window->values().ii_fs.value(), 0);
  EXPECT_EQ(window->values().previousC1.toString(), QStringLiteral("70"));
  EXPECT_EQ(window->values().previousG1.toString(), QStringLiteral("40"));
  EXPECT_TRUE(window->values().previousI1.isNull());
}

TEST_P(PageRecalculation, WorkStationCountsOfPage3SetTheWorkingValues) {
  struct Case {
    const char* column;
    const char* text;
    long long jdgw, bjgw, gw;
  };
  // The cases build on each other: an entry replaces one count, the other keeps its last value,
  // and ii_gw is their sum. Empty or unreadable text counts as 0, unlike the hours of page 5, and
  // the last column moves none of the three.
  const Case cases[] = {{"njdgw", "7", 7, 2, 9},   {"nbjgw", "3", 7, 3, 10}, {"njdgw", "", 0, 3, 3},
                        {"nbjgw", "abc", 0, 0, 0}, {"njdgw", "5", 5, 0, 5},  {"nysjjdgw", "9", 5, 0, 5}};
  const WorkingValues& v = window->values();
  ASSERT_EQ(v.ii_gw.value(), 6);  // the profile's 4 + 2
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.column) + "=" + c.text);
    // The command sees the text as typed; a text the mask would refuse never reaches it from the form.
    if (window->dw_2().definition().column(c.column)->entryPosition > 0 && std::string(c.text) != "abc")
      type(2, {{c.column, c.text}});
    else
      itemChangedCommand(*window, 2, 1, QString::fromLatin1(c.column), QString::fromLatin1(c.text));
    EXPECT_EQ(v.ii_jdgw.value(), c.jdgw);
    EXPECT_EQ(v.ii_bjgw.value(), c.bjgw);
    EXPECT_EQ(v.ii_gw.value(), c.gw);
  }
}

TEST_P(PageRecalculation, Page2ChangesNoWorkingValue) {
  // Comparing the whole set as JSON catches a change in any value it writes, not just in those a
  // test would think to name.
  const QByteArray before = workingValuesJson(window->values());
  type(1, {{"njdslgr", "3.5"}, {"nywjd", "4"}});
  EXPECT_EQ(workingValuesJson(window->values()), before);
  EXPECT_EQ(text(1, "nywjd"), QStringLiteral("4"));
}

XL314_DATABASE_TEST_SUITE(PageRecalculation);

}  // namespace
}  // namespace xl
