/*
 * Runs the two repair count forms against a real table: a record is inserted, loaded into a form
 * and compared as displayed text. The figures are picked so that totals and shares can be worked
 * out by hand, including the cases where a count is NULL or the total is zero. One test goes the
 * other way and reads a saved count back with SQL.
 */
#include "form_test_fixture.h"
#include "window/d_xl314_004.h"
#include "window/d_xl314_0046.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

using RepairCountFormsTest = testing::PageFormTest;

TEST_P(RepairCountFormsTest, ByOrderTypeSharesDivideByTheTotalWithoutOtherDepartments) {
  // zs is 10 + 20 + 30 + 40 = 100. The 25 of nadqtbm stays out of that total but is still divided
  // by it, giving 25.00, so the shown shares add up to more than 100.
  insertRecord({{u"nadsb"_s, 10},
                {u"nadby"_s, 20},
                {u"nadsp"_s, 30},
                {u"nadybwx"_s, 40},
                {u"nadbj"_s, 0},
                {u"nadqtbm"_s, 25},
                {u"nadpdi"_s, 0},
                {u"nadcf"_s, 0}});
  PageForm f;
  load(f, d_xl314_004());
  checkShown(f, {
                    {u"zs"_s, u"100"_s},
                    {u"nadsb"_s, u"10"_s},
                    {u"nadsb_share"_s, u"10.00"_s},
                    {u"nadby_share"_s, u"20.00"_s},
                    {u"nadsp_share"_s, u"30.00"_s},
                    {u"nadybwx_share"_s, u"40.00"_s},
                    {u"nadbj_share"_s, u"0.00"_s},
                    {u"nadqtbm_share"_s, u"25.00"_s},
                });

  // The ratios are written by the page filling and shown with two decimals.
  f.setItem(1, u"rtcr"_s, Decimal::fromText(u"1.5"));
  EXPECT_EQ(f.displayText(1, u"rtcr"_s), u"1.50"_s);
}

TEST_P(RepairCountFormsTest, ByOrderTypeShareOfOtherDepartmentsIsEmptyWithoutOtherCounts) {
  insertRecord({{u"nadsb"_s, 0},
                {u"nadby"_s, 0},
                {u"nadsp"_s, 0},
                {u"nadybwx"_s, 0},
                {u"nadbj"_s, 0},
                {u"nadqtbm"_s, 5},
                {u"nadpdi"_s, 0},
                {u"nadcf"_s, 0}});
  PageForm f;
  load(f, d_xl314_004());
  EXPECT_EQ(f.displayText(1, u"zs"_s), u"0"_s);
  EXPECT_EQ(f.displayText(1, u"nadqtbm"_s), u"5"_s);
  // 5 divided by a total of 0 gives an empty text, not a zero or an error.
  EXPECT_EQ(f.displayText(1, u"nadqtbm_share"_s), QString());
}

TEST_P(RepairCountFormsTest, ByOrderTypeSavesTheCountsWrittenIntoIt) {
  insertRecord({{u"ngzr"_s, "21.0"}});
  PageForm f;
  load(f, d_xl314_004());
  f.setItem(1, u"nadsb"_s, 7);
  // rtc is changed too, so the save must still report success with this column modified; only
  // nadsb is read back below.
  f.setItem(1, u"rtc"_s, Decimal::fromText(u"3.25"));
  ASSERT_NO_FATAL_FAILURE(save(f));
  // Reads the table itself, not the form's buffer. ngzr was not touched and must still be 21. The
  // station is enough as a condition because the test stores a single record.
  const auto stored = db().selectRow(u"SELECT nadsb, ngzr FROM dxl023 WHERE cgsh = ?"_s, {"01"});
  ASSERT_TRUE(stored);
  EXPECT_TRUE(decimalFromSql(stored->at(0)).sameAs(Decimal(7)));
  EXPECT_TRUE(decimalFromSql(stored->at(1)).sameAs(Decimal(21)));
}

TEST_P(RepairCountFormsTest, PerModelTotalsAndSharesOfAllVehicles) {
  // The total is njd + nbj = 50, not the sum of the groups. Group 1 has 12 + 8 = 20, a share of
  // 40.00. Group 2 has njd2 but no nbj2, so the NULL empties both its sum and its share, while
  // group 5 with an explicit 0 gives 1 and 2.00. Group 6 takes nqtjd + nqtbj = 10.
  insertRecord({{u"njd"_s, 30},
                {u"nbj"_s, 20},
                {u"njd1"_s, 12},
                {u"nbj1"_s, 8},
                {u"njd2"_s, 7},
                {u"njd3"_s, 4},
                {u"nbj3"_s, 1},
                {u"njd4"_s, 2},
                {u"nbj4"_s, 3},
                {u"njd5"_s, 1},
                {u"nbj5"_s, 0},
                {u"nqtjd"_s, 4},
                {u"nqtbj"_s, 6},
                {u"nsb1"_s, 3},
                {u"ncf3"_s, 2}});
  PageForm f;
  load(f, d_xl314_0046());
  checkShown(f, {
                    {u"zs"_s, u"50"_s},
                    {u"zs1"_s, u"20"_s},
                    {u"zs11"_s, u"40.00"_s},
                    {u"zs2"_s, QString()},
                    {u"zs12"_s, QString()},
                    {u"zs3"_s, u"5"_s},
                    {u"zs13"_s, u"10.00"_s},
                    {u"zs4"_s, u"5"_s},
                    {u"zs14"_s, u"10.00"_s},
                    {u"zs5"_s, u"1"_s},
                    {u"zs15"_s, u"2.00"_s},
                    {u"zs6"_s, u"10"_s},
                    {u"zs16"_s, u"20.00"_s},
                    {u"nsb1"_s, u"3"_s},
                    {u"ncf3"_s, u"2"_s},
                });
  // Group titles are empty until the page filling names the groups; the
  // percent signs stand.
  EXPECT_EQ(f.objectText(u"c13"_s), QString());
  EXPECT_EQ(f.objectText(u"c3q"_s), u"%"_s);
}

TEST_P(RepairCountFormsTest, PerModelSharesAreEmptyWithoutVehicles) {
  insertRecord({{u"njd"_s, 0}, {u"nbj"_s, 0}, {u"njd1"_s, 0}, {u"nbj1"_s, 0}});
  PageForm f;
  load(f, d_xl314_0046());
  EXPECT_EQ(f.displayText(1, u"zs"_s), u"0"_s);
  // Stored zeros still add up to a visible 0; only the share, which divides by zs, becomes empty.
  EXPECT_EQ(f.displayText(1, u"zs1"_s), u"0"_s);
  EXPECT_EQ(f.displayText(1, u"zs11"_s), QString());
}

XL314_DATABASE_TEST_SUITE(RepairCountFormsTest);

}  // namespace
}  // namespace xl
