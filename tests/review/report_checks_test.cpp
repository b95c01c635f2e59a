/*
 * Runs the review's checks within one report, and between a month and the one before, against a
 * table of small stored records. For each case the tables are emptied, the profile and records
 * stored, the month shown in a new window and the review searched for the case's code. Faults are
 * mostly paired with the nearest value that is still in order, so both sides of a limit are held.
 * Two further tests cover the wording of a flag and a window without a report.
 */
#include "review_fixture.h"

namespace xl::testing {
namespace {

// A stored month and what its review must say: the check that fires on the
// fault, or stays quiet on its edge.
struct Case {
  const char* what;
  // Stored as lbs in the profile; it decides which columns a check reads, as the two kinds of
  // vehicle cases show.
  int reportType;
  const char* month;  // of 2003; "01" has no earlier month that year
  Columns record;
  Columns monthBefore;  // the record of the month before; none when empty
  // The check under test. Flags with other codes may appear beside it and do not fail the case.
  const char* code;
  const char* column;  // fires there; nullptr: the check stays quiet
};

class ReportChecks : public ReviewTest {};

TEST_P(ReportChecks, EachInvariantFiresOnItsFaultAndStaysQuietOnItsEdge) {
  // The sums behind the edges: 4 + 3 + 3.1 = 10.1 exceeds 10, while 4 + 3 + 3 equals it; 50 + 50 +
  // 0 + 0.01 exceeds 100; the chain expects 200 + 100 = 300, so 250 breaks it; the groups 3 + 3 =
  // 6 exceed 5 but not 6. A figure left out of a record is NULL, not zero, and keeps a check
  // quiet, which is why the cases that must fire spell out their zeros. In the last case the -50
  // lifts the profit over the income of 100.
  const std::vector<Case> cases{
      {"negative stock value", 0, "04", {{"nbjkcje", "-0.01"}}, {}, "negative", "nbjkcje"},
      {"zero stock value", 0, "04", {{"nbjkcje", "0"}}, {}, "negative", nullptr},
      {"negative other income may be", 0, "04", {{"nqtsr", "-5"}}, {}, "negative", nullptr},
      {"hours of C parts above C",
       0,
       "04",
       {{"nscxgsc", "10"}, {"nscxcby", "4"}, {"nscxcyb", "3"}, {"nscxcbj", "3.1"}},
       {},
       "part_exceeds_total",
       "nscxgsc"},
      {"hours of C parts equal to C",
       0,
       "04",
       {{"nscxgsc", "10"}, {"nscxcby", "4"}, {"nscxcyb", "3"}, {"nscxcbj", "3"}},
       {},
       "part_exceeds_total",
       nullptr},
      {"a NULL part is no sum", 0, "04", {{"nscxgsc", "1"}, {"nscxcby", "4"}}, {}, "part_exceeds_total", nullptr},
      {"repair parts above their total",
       1,
       "04",
       {{"nbjwxsr", "100"}, {"nbjcgby", "50"}, {"nspbj", "50"}, {"nybwx", "0"}, {"nbjyq", "0.01"}},
       {},
       "part_exceeds_total",
       "nbjwxsr"},
      {"year to date below the month",
       0,
       "04",
       {{"ngssrc", "100"}, {"ngssrc1", "99.99"}},
       {},
       "ytd_below_month",
       "ngssrc1"},
      {"year to date equal to a January's month",
       0,
       "01",
       {{"ngssrc", "100"}, {"ngssrc1", "100"}},
       {},
       "ytd_below_month",
       nullptr},
      {"year to date off the chain",
       0,
       "04",
       {{"ngssrc", "100"}, {"ngssrc1", "250"}},
       {{"ngssrc1", "200"}},
       "ytd_chain",
       "ngssrc1"},
      {"year to date on the chain",
       0,
       "04",
       {{"ngssrc", "100"}, {"ngssrc1", "300"}},
       {{"ngssrc1", "200"}},
       "ytd_chain",
       nullptr},
      {"a January starts the chain", 0, "01", {{"ngssrc", "100"}, {"ngssrc1", "100"}}, {}, "ytd_chain", nullptr},
      {"model groups above the total",
       0,
       "04",
       {{"njd", "5"}, {"njd1", "3"}, {"nqtjd", "3"}, {"njd2", "0"}, {"njd3", "0"}, {"njd4", "0"}, {"njd5", "0"}},
       {},
       "page4_total",
       "njd"},
      {"model groups equal to the total",
       0,
       "04",
       {{"njd", "6"}, {"njd1", "3"}, {"nqtjd", "3"}, {"njd2", "0"}, {"njd3", "0"}, {"njd4", "0"}, {"njd5", "0"}},
       {},
       "page4_total",
       nullptr},
      {"hours without vehicles, by order type",
       1,
       "04",
       {{"nadsb", "0"},
        {"nadby", "0"},
        {"nadsp", "0"},
        {"nadybwx", "0"},
        {"nadbj", "0"},
        {"nadpdi", "0"},
        {"nadqtbm", "0"},
        {"nscxgsc", "5"}},
       {},
       "hours_without_vehicles",
       "nscxgsc"},
      {"hours with one vehicle",
       1,
       "04",
       {{"nadsb", "1"},
        {"nadby", "0"},
        {"nadsp", "0"},
        {"nadybwx", "0"},
        {"nadbj", "0"},
        {"nadpdi", "0"},
        {"nadqtbm", "0"},
        {"nscxgsc", "5"}},
       {},
       "hours_without_vehicles",
       nullptr},
      {"hours with NULL vehicles", 1, "04", {{"nscxgsc", "5"}}, {}, "hours_without_vehicles", nullptr},
      {"hours without vehicles, per model group",
       0,
       "04",
       {{"njd", "0"}, {"nbj", "0"}, {"nscxgsg", "2"}},
       {},
       "hours_without_vehicles",
       "nscxgsg"},
      {"income without hours", 0, "04", {{"ngssrg", "10"}, {"nscxgsg", "0"}}, {}, "income_without_hours", "ngssrg"},
      {"income with NULL hours", 0, "04", {{"ngssrg", "10"}}, {}, "income_without_hours", nullptr},
      {"no income without hours", 0, "04", {{"ngssrg", "0"}, {"nscxgsg", "0"}}, {}, "income_without_hours", nullptr},
      {"profit above the labour income",
       0,
       "04",
       {{"ngssrc", "100"},
        {"ngssrg", "0"},
        {"ngssri", "0"},
        {"nscxrygz", "-50"},
        {"nnbcb", "0"},
        {"ngjsbyh", "0"},
        {"nfscxgz", "0"},
        {"nshkz", "0"},
        {"nkgcb", "0"},
        {"nyjdh", "0"},
        {"nlcf", "0"},
        {"ngzs", "0"},
        {"nbyzj", "0"},
        {"nzj", "0"},
        {"nglf", "0"},
        {"nggf", "0"}},
       {},
       "profit_over_income",
       "c34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases share one database, so a record or profile left from the case before would collide
    // with this one or serve as its earlier month.
    ASSERT_GE(db().execute("DELETE FROM dxl023"), 0);
    ASSERT_GE(db().execute("DELETE FROM dxl022"), 0);
    insertProfile({{"lbs", c.reportType}});
    insertRecord("2003", c.month, c.record);
    // The month before is the number less one, padded again: "04" gives "03". A January case must
    // leave monthBefore empty, since "01" would give "00".
    if (!c.monthBefore.empty())
      insertRecord("2003", QStringLiteral("%1").arg(QString::fromLatin1(c.month).toInt() - 1, 2, 10, QChar(u'0')),
                   c.monthBefore);
    // show() reuses an open window; a new one starts without anything kept from the case before.
    window.reset();
    show("2003", c.month);
    // The flag found below points into this result, so the result has to be held in a variable
    // while the flag is read.
    const ReviewResult result = review();
    const ReviewFlag* flag = find(result, c.code);
    // The search goes by code alone: a quiet case allows no flag of that code on any column, and a
    // firing case must have its column on the first one.
    if (!c.column) {
      EXPECT_FALSE(flag) << listed(result);
      continue;
    }
    ASSERT_TRUE(flag) << listed(result);
    EXPECT_EQ(flag->column, c.column);
    EXPECT_FALSE(flag->label.isEmpty());
    EXPECT_FALSE(flag->why.isEmpty());
  }
}

TEST_P(ReportChecks, FlagsNameTheFigureByItsPageLabelAndSayWhy) {
  insertProfile({{"lbs", 1}});
  // The parts add up to 4 + 3 + 3.5 = 10.5, the sum the reason must quote against the total of
  // 10.0.
  insertRecord("2003", "04", {{"nscxgsc", "10"}, {"nscxcby", "4"}, {"nscxcyb", "3"}, {"nscxcbj", "3.5"}});
  show("2003", "04");
  const ReviewResult result = review();
  const ReviewFlag* flag = find(result, "part_exceeds_total", "nscxgsc");
  ASSERT_TRUE(flag);
  EXPECT_EQ(flag->page, 5);
  EXPECT_TRUE(flag->label.startsWith("15.1 生产性工时C")) << flag->label.toStdString();
  EXPECT_EQ(flag->value, "10.0");
  EXPECT_TRUE(flag->why.contains("10.5")) << flag->why.toStdString();
  EXPECT_TRUE(flag->why.contains("15.1.1 保养工时")) << flag->why.toStdString();
}

TEST_P(ReportChecks, NothingIsCheckedBeforeAReportIsLoaded) {
  insertProfile({{"lbs", 1}});
  // The window is opened but no month is pressed, so the profile is there and the report is not.
  openWindow();
  const ReviewResult result = review();
  EXPECT_TRUE(result.flags.empty());
  EXPECT_TRUE(result.notes.isEmpty());
}

XL314_DATABASE_TEST_SUITE(ReportChecks);

}  // namespace
}  // namespace xl::testing
