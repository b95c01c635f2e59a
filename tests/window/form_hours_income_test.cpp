/*
 * Checks the figures that the forms d_xl314_005 and d_xl314_006 derive from stored hours and
 * labour income, and which hours fields take input from the user. The tests load an inserted
 * record and read the displayed text, which tells three outcomes apart: a value, a real zero, and
 * an empty text where a term is NULL or a divisor is zero. Values reach a form by two ways,
 * setItem for the program and enterText for the user, and only the second is bound by the entry
 * rules.
 */
#include "form_test_fixture.h"
#include "window/d_xl314_005.h"
#include "window/d_xl314_006.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

using HoursAndIncomeFormsTest = testing::PageFormTest;

TEST_P(HoursAndIncomeFormsTest, HoursPageDerivesAttendanceSharesAndProductivity) {
  insertRecord({{u"nscxgsc"_s, "100.0"},
                {u"nscxgsg"_s, "20.0"},
                {u"nscxgsi"_s, "30.0"},
                {u"nfscxwgs"_s, "50.0"},
                {u"nqqxs"_s, "40.0"},
                {u"nscxgsc1"_s, "300.0"},
                {u"nscxgsg1"_s, "60.0"},
                {u"nscxgsi1"_s, "90.0"},
                {u"nfscxwgs1"_s, "150.0"},
                {u"nqqxs1"_s, "100.0"}});
  PageForm f;
  load(f, d_xl314_005());
  // 100, 20 and 30 add up to zgs 150, and 50 more make c19 200, the base of the shares: 100 of 200
  // is 50.00 and 150 of 200 is 75.00. With 40 absent hours c21 is 240, and 200 of 240 gives the
  // rate 83.33. The year runs the same way over 450 and 600.
  checkShown(f, {
                    {u"zgs"_s, u"150.0"_s},
                    {u"c19"_s, u"200.0"_s},
                    {u"nscxgsc_share"_s, u"50.00"_s},
                    {u"nscxgsg_share"_s, u"10.00"_s},
                    {u"nscxgsi_share"_s, u"15.00"_s},
                    {u"nfscxwgs_share"_s, u"25.00"_s},
                    {u"zgs_share"_s, u"75.00"_s},
                    {u"c21"_s, u"240.0"_s},
                    {u"attendance_rate"_s, u"83.33"_s},
                    {u"zgs1"_s, u"450.0"_s},
                    {u"n19"_s, u"600.0"_s},
                    {u"nscxgsc1_share"_s, u"50.00"_s},
                    {u"zgs1_share"_s, u"75.00"_s},
                    {u"nfscxwgs1_share"_s, u"25.00"_s},
                    {u"nfscxwgs"_s, u"50.0"_s},
                });
  // The efficiencies are written by the page filling.
  f.setItem(1, u"ldxl"_s, Decimal::fromText(u"87.5"));
  // Shown with two decimals, while the hours above have one.
  EXPECT_EQ(f.displayText(1, u"ldxl"_s), u"87.50"_s);
}

TEST_P(HoursAndIncomeFormsTest, HoursPageSharesAreEmptyWithoutAttendance) {
  insertRecord({{u"nscxgsc"_s, "0.0"},
                {u"nscxgsg"_s, "0.0"},
                {u"nscxgsi"_s, "0.0"},
                {u"nfscxwgs"_s, "0.0"},
                {u"nqqxs"_s, "0.0"}});
  PageForm f;
  load(f, d_xl314_005());
  // Two kinds of emptiness meet here: the shares are empty because their divisor c19 is zero, but
  // zgs1 is empty because its own terms were never inserted and are NULL.
  checkShown(f, {{u"c19"_s, u"0.0"_s},
                 {u"nscxgsc_share"_s, QString()},
                 {u"zgs_share"_s, QString()},
                 {u"attendance_rate"_s, QString()},
                 {u"zgs1"_s, QString()}});
}

TEST_P(HoursAndIncomeFormsTest, HoursPageTakesEntryOnlyInItsSixFields) {
  insertRecord({{u"nscxgsc"_s, "100.0"}});
  PageForm f;
  load(f, d_xl314_005());
  EXPECT_TRUE(f.enterText(1, u"nscxcby"_s, u"1234567.5"_s));
  EXPECT_FALSE(f.enterText(1, u"nscxcby"_s, u"12345678"_s));  // "#######.0" has seven integer places
  EXPECT_FALSE(f.enterText(1, u"npdi"_s, u"1.25"_s));         // and one fraction place
  EXPECT_TRUE(f.enterText(1, u"nscxgsg"_s, u"12.5"_s));
  EXPECT_EQ(f.displayText(1, u"zgs"_s), QString());  // nscxgsi is still NULL
  // These columns hold values on the page but refuse typing, even ldxl, which setItem can write.
  EXPECT_FALSE(f.enterText(1, u"nscxgsc"_s, u"10"_s));
  EXPECT_FALSE(f.enterText(1, u"nfscxwgs"_s, u"10"_s));
  EXPECT_FALSE(f.enterText(1, u"ldxl"_s, u"10"_s));

  ASSERT_NO_FATAL_FAILURE(save(f));
  const auto stored = db().selectRow(u"SELECT nscxcby, nscxgsg FROM dxl023 WHERE cgsh = ?"_s, {"01"});
  ASSERT_TRUE(stored);
  // The refused 12345678 must not have replaced the entry accepted before it.
  EXPECT_TRUE(decimalFromSql(stored->at(0)).sameAs(Decimal::fromText(u"1234567.5")));
  EXPECT_TRUE(decimalFromSql(stored->at(1)).sameAs(Decimal::fromText(u"12.5")));
}

TEST_P(HoursAndIncomeFormsTest, IncomePageDerivesTotalsSharesAndDailyAverage) {
  insertRecord({{u"ngssrc"_s, "1000.00"},
                {u"ngssrg"_s, "500.00"},
                {u"ngssri"_s, "500.00"},
                {u"ngssrc1"_s, "3000.00"},
                {u"ngssrg1"_s, "500.00"},
                {u"ngssri1"_s, "500.00"},
                {u"ngzr"_s, "20.0"}});
  PageForm f;
  load(f, d_xl314_006());
  // 1000, 500 and 500 make c24 2000, and over 20 days that is 100.00 a day. For the year, 3000 of
  // 4000 is 75.00 and 500 of 4000 is 12.50.
  checkShown(f, {{u"c24"_s, u"2000.00"_s},
                 {u"ngssrc_share"_s, u"50.00"_s},
                 {u"ngssrg_share"_s, u"25.00"_s},
                 {u"ngssri_share"_s, u"25.00"_s},
                 {u"pjsr"_s, u"100.00"_s},
                 {u"c241"_s, u"4000.00"_s},
                 {u"ngssrc1_share"_s, u"75.00"_s},
                 {u"ngssri1_share"_s, u"12.50"_s}});
}

TEST_P(HoursAndIncomeFormsTest, IncomePageGroupsLargeAveragesAndLeavesThemEmptyWithoutWorkingDays) {
  insertRecord({{u"ngssrc"_s, "2000000.00"}, {u"ngssrg"_s, "0.00"}, {u"ngssri"_s, "0.00"}, {u"ngzr"_s, "0.0"}});
  PageForm f;
  load(f, d_xl314_006());
  EXPECT_EQ(f.displayText(1, u"pjsr"_s), QString());
  // Setting the days is enough to have the average worked out afresh, without another load:
  // 2000000 over 16 is 125,000.00. pjsr is shown with group separators and c24 without them.
  f.setItem(1, u"ngzr"_s, 16);
  EXPECT_EQ(f.displayText(1, u"pjsr"_s), u"125,000.00"_s);
  EXPECT_EQ(f.displayText(1, u"c24"_s), u"2000000.00"_s);
}

XL314_DATABASE_TEST_SUITE(HoursAndIncomeFormsTest);

}  // namespace
}  // namespace xl
