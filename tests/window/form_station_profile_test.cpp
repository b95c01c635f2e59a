/*
 * Tests the two forms that work on the station profile, d_xl314_002 and d_xl314_003, against a
 * database. Each test stores a profile, retrieves it by the station alone and compares the
 * displayed texts of stored and derived fields. Values reach the form in two ways: setItem stands
 * for the page filling, while enterText acts as the user and can be refused by the mask. Derived
 * fields are read straight after a change, with no new retrieve.
 */
#include "form_test_fixture.h"
#include "window/d_xl314_002.h"
#include "window/d_xl314_003.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// The station profile of "01", read by the station alone.
class StationProfileFormsTest : public testing::PageFormTest {
protected:
  // One value, where the fixture's default key has three; load() must be given this key explicitly
  // for these forms.
  inline static const std::vector<Value> kStationKey{"01"};

  // The qualified name is needed: inside the class the member hides the namespace function, and a
  // plain call would find only this one-argument version.
  void insertProfile(testing::Columns figures) { testing::insertProfile(db(), std::move(figures)); }
};

TEST_P(StationProfileFormsTest, StaffPageDerivesHeadCountsEffectiveCountsAndShares) {
  // An effective count is the head count times its percentage: c3 is 3.0 at 50 % = 1.5. Head
  // counts add up to 6 + 4 + 4 = 14 and effective ones to 6 + 2 + 1 = 9. With the 5 of nfscxry,
  // zrs is 19 and zyxrs is 14, so the shares are 9 / 14 = 64.29 and 5 / 14 = 35.71.
  insertProfile({{u"lbs"_s, 1},
                 {u"njdslgr"_s, "4.0"},
                 {u"nbjslgr"_s, "2.0"},
                 {u"nslnl"_s, 100},
                 {u"njdbslgr"_s, "3.0"},
                 {u"nbjbslgr"_s, "1.0"},
                 {u"nbslnl"_s, 50},
                 {u"njdxtgr"_s, "2.0"},
                 {u"nbjxtgr"_s, "2.0"},
                 {u"nxtnl"_s, 25},
                 {u"nfscxry"_s, 5},
                 {u"nywjd"_s, 2}});
  PageForm f;
  load(f, d_xl314_002(), kStationKey);
  checkShown(f, {
                    {u"lbs"_s, u"Velmo"_s},        {u"njdslgr"_s, u"4.0"_s},  {u"nslnl"_s, u"100"_s},
                    {u"c1"_s, u"4.0"_s},           {u"c2"_s, u"2.0"_s},       {u"c3"_s, u"1.5"_s},
                    {u"c4"_s, u"0.5"_s},           {u"c5"_s, u"0.5"_s},       {u"c6"_s, u"0.5"_s},
                    {u"slgr1"_s, u"6.0"_s},        {u"slgr"_s, u"6.0"_s},     {u"bslgr1"_s, u"4.0"_s},
                    {u"bslgr"_s, u"2.0"_s},        {u"xtgr1"_s, u"4.0"_s},    {u"xtgr"_s, u"1.0"_s},
                    {u"scxgr1"_s, u"14.0"_s},      {u"scxgr"_s, u"9.0"_s},    {u"jd_total"_s, u"9.0"_s},
                    {u"jd_effective"_s, u"6.0"_s}, {u"bj_total"_s, u"5.0"_s}, {u"bj_effective"_s, u"3.0"_s},
                    {u"fscxgr"_s, u"5"_s},         {u"zrs"_s, u"19.0"_s},     {u"zyxrs"_s, u"14.0"_s},
                    {u"scxbl"_s, u"64.29"_s},      {u"fscxbl"_s, u"35.71"_s}, {u"nywjd"_s, u"2"_s},
                });

  // The daily reception capacity is written by the page filling.
  f.setItem(1, u"mrjd"_s, Decimal::fromText(u"12.5"));
  EXPECT_EQ(f.displayText(1, u"mrjd"_s), u"12.50"_s);
}

TEST_P(StationProfileFormsTest, StaffPageShowsReportTypeKestraAndEmptySharesWithoutStaff) {
  insertProfile({{u"lbs"_s, 0},
                 {u"njdslgr"_s, "0.0"},
                 {u"nbjslgr"_s, "0.0"},
                 {u"nslnl"_s, 100},
                 {u"njdbslgr"_s, "0.0"},
                 {u"nbjbslgr"_s, "0.0"},
                 {u"nbslnl"_s, 100},
                 {u"njdxtgr"_s, "0.0"},
                 {u"nbjxtgr"_s, "0.0"},
                 {u"nxtnl"_s, 100},
                 {u"nfscxry"_s, 0}});
  PageForm f;
  load(f, d_xl314_002(), kStationKey);
  EXPECT_EQ(f.displayText(1, u"lbs"_s), u"Kestra"_s);
  EXPECT_EQ(f.displayText(1, u"zyxrs"_s), u"0.0"_s);
  // No staff at all: the shares have nothing to divide by.
  EXPECT_EQ(f.displayText(1, u"scxbl"_s), QString());
  EXPECT_EQ(f.displayText(1, u"fscxbl"_s), QString());
  // A missing count leaves every total it enters empty.
  f.setItem(1, u"nbjslgr"_s, Value());
  EXPECT_EQ(f.displayText(1, u"slgr1"_s), QString());
  EXPECT_EQ(f.displayText(1, u"zrs"_s), QString());
  EXPECT_EQ(f.displayText(1, u"bslgr1"_s), u"0.0"_s);
}

TEST_P(StationProfileFormsTest, StaffPageTakesMaskedEntryAndSavesItToTheProfile) {
  insertProfile({{u"lbs"_s, 0}, {u"njdslgr"_s, "4.0"}, {u"nslnl"_s, 100}});
  PageForm f;
  load(f, d_xl314_002(), kStationKey);
  EXPECT_TRUE(f.enterText(1, u"njdslgr"_s, u"12.5"_s));
  EXPECT_FALSE(f.enterText(1, u"njdslgr"_s, u"12345.0"_s));  // five integer digits: "####.0" has four
  EXPECT_TRUE(f.enterText(1, u"nslnl"_s, u"80"_s));
  EXPECT_FALSE(f.enterText(1, u"nslnl"_s, u"1000"_s));
  EXPECT_FALSE(f.enterText(1, u"lbs"_s, u"1"_s));  // the report type is not typed
  // Only the accepted entries count: 12.5 at 80 % is 10.0. The refused 12345.0 and 1000 left the
  // earlier values in place.
  EXPECT_EQ(f.displayText(1, u"c1"_s), u"10.0"_s);

  ASSERT_NO_FATAL_FAILURE(save(f));
  // A second form has no buffer from the first, so what it shows must come from the table.
  PageForm reloaded;
  load(reloaded, d_xl314_002(), kStationKey);
  EXPECT_EQ(reloaded.displayText(1, u"njdslgr"_s), u"12.5"_s);
  EXPECT_EQ(reloaded.displayText(1, u"nslnl"_s), u"80"_s);
}

TEST_P(StationProfileFormsTest, StationWithoutProfileLoadsNoRow) {
  insertProfile({{u"lbs"_s, 0}});
  PageForm f;
  f.setDefinition(d_xl314_002());
  f.setConnection(&db());
  // The fixture's load() cannot be used here, since it asserts that one row is found. A missing
  // station returns 0 rows.
  EXPECT_EQ(f.retrieve({u"02"_s}), 0);
  // The same form takes another definition, and its connection is not set again.
  f.setDefinition(d_xl314_003());
  EXPECT_EQ(f.retrieve({u"02"_s}), 0);
}

TEST_P(StationProfileFormsTest, WorkStationPageDerivesTotalsAndWorkersPerStation) {
  insertProfile({{u"njdgw"_s, 4}, {u"nbjgw"_s, 2}, {u"nysjjdgw"_s, 3}, {u"nysjbjgw"_s, 1}, {u"ntcw"_s, 10}});
  PageForm f;
  load(f, d_xl314_003(), kStationKey);
  EXPECT_EQ(f.displayText(1, u"gw"_s), u"6"_s);
  EXPECT_EQ(f.displayText(1, u"jsgw"_s), u"4"_s);
  EXPECT_EQ(f.displayText(1, u"ntcw"_s), u"10"_s);
  // The effective workers are written by the page filling.
  f.setItem(1, u"jdgr"_s, Decimal::fromText(u"6.0"));
  f.setItem(1, u"bjgr"_s, Decimal::fromText(u"3.5"));
  EXPECT_EQ(f.displayText(1, u"workers_per_station"_s), u"1.58"_s);
  EXPECT_EQ(f.displayText(1, u"mjd"_s), u"1.50"_s);
  EXPECT_EQ(f.displayText(1, u"mbj"_s), u"1.75"_s);

  // Without body/paint stations that ratio stays empty; typed entry follows the mask.
  EXPECT_TRUE(f.enterText(1, u"nbjgw"_s, u"0"_s));
  EXPECT_EQ(f.displayText(1, u"mbj"_s), QString());
  EXPECT_EQ(f.displayText(1, u"workers_per_station"_s), u"2.38"_s);
  EXPECT_FALSE(f.enterText(1, u"njdgw"_s, u"1000"_s));
}

XL314_DATABASE_TEST_SUITE(StationProfileFormsTest);

}  // namespace
}  // namespace xl
