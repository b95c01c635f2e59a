/*
 * Checks the layout and content of report page 4, which is the window's form dw_3. Each test sets
 * up model groups and working values, lets wf_get1_8 fill the pages through fill(), and then reads
 * titles, visibility and items from the form. Group names decide which blocks are shown and which
 * counts a generation writes; ii_bs decides which of two form definitions is used. fill(0) shows
 * the stored record, while fill(1) writes the working values over it.
 */
#include "generation/page_filling.h"
#include "support/report_window_fixture.h"

namespace xl {
namespace {

// Page 4 of a station reporting per model group (lbs 0), for May 2003.
class Page4Layout : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}});
    // Group 3 gets figures although no group is named yet, so that tests can see what happens to
    // the counts of a hidden or unnamed group.
    insertRecord("2003", "05", {{"njd", 40}, {"nbj", 10}, {"njd3", 4}, {"nbj3", 1}, {"nqtjd", 2}});
    openWindow();
    window->values().is_dqn = QStringLiteral("2003");
    window->values().is_dqy = QStringLiteral("05");
  }

  void fill(int ii_fs) {
    window->values().ii_fs = ii_fs;
    wf_get1_8(*window);
  }
  PageForm& page4() { return window->dw_3(); }

  static QStringList groupObjects(int i) {
    QStringList names;
    // The group number is appended to the prefix, so "c12" is the c1 title of group 2 and not a
    // twelfth object.
    for (const char* prefix : {"c1", "c2", "c3", "c4", "zs", "zs1", "njd", "nbj", "nsb", "nby", "ncf"})
      names << QLatin1String(prefix) + QString::number(i);
    names << QStringLiteral("c%1q").arg(i);
    return names;
  }
  static QStringList otherModelObjects() { return {"nqtjd", "nqtbj", "c16", "zs16", "zs6", "c6q"}; }
};

TEST_P(Page4Layout, NamedGroupsAreTitledAndTheOthersHidden) {
  insertGroup("1", QStringLiteral("Kestra 轿车"));
  insertGroup("2", QStringLiteral("Velmo SUV"));
  fill(0);

  EXPECT_EQ(page4().definition().name, QStringLiteral("d_xl314_0046"));
  EXPECT_EQ(page4().objectText("c11"), QStringLiteral("10.1Kestra 轿车维修次数"));
  EXPECT_EQ(page4().objectText("c21"), QStringLiteral("10.1.1Kestra 轿车首保次数"));
  EXPECT_EQ(page4().objectText("c31"), QStringLiteral("10.1.2Kestra 轿车保养次数"));
  EXPECT_EQ(page4().objectText("c41"), QStringLiteral("10.1.3Kestra 轿车重复维修"));
  EXPECT_EQ(page4().objectText("c12"), QStringLiteral("10.2Velmo SUV维修次数"));
  EXPECT_EQ(page4().objectText("c42"), QStringLiteral("10.2.3Velmo SUV重复维修"));
  for (int group = 1; group <= 5; ++group)
    for (const QString& object : groupObjects(group))
      EXPECT_EQ(page4().objectVisible(object), group <= 2) << object.toStdString();
  // Hidden blocks still count: the group total of group 3 is in the data.
  EXPECT_EQ(page4().computed(1, "zs3").toString(), QStringLiteral("5"));
}

TEST_P(Page4Layout, GroupNamedTwiceIsHidden) {
  insertGroup("1", QStringLiteral("Kestra 轿车"));
  insertGroup("1", QStringLiteral("Kestra 旅行车"));
  fill(0);
  // Two rows for one group give no single name, so the block is treated like that of an unnamed
  // group and its title stays empty.
  for (const QString& object : groupObjects(1)) EXPECT_FALSE(page4().objectVisible(object)) << object.toStdString();
  EXPECT_EQ(page4().objectText("c11"), QString());
}

TEST_P(Page4Layout, OtherModelsShownOnlyWhenNamed) {
  fill(0);
  for (const QString& object : otherModelObjects()) EXPECT_FALSE(page4().objectVisible(object)) << object.toStdString();

  insertGroup("6", QStringLiteral("其它车型"));
  fill(0);
  for (const QString& object : otherModelObjects()) EXPECT_TRUE(page4().objectVisible(object)) << object.toStdString();
  // The number stays 10.3 although no other group is named: it does not follow from the groups
  // shown.
  EXPECT_EQ(page4().objectText("c16"), QStringLiteral("10.3 其它维修"));
}

TEST_P(Page4Layout, QuotesAndEqualsSignsInANameAreOnlyText) {
  // The name reads like property assignments. If it were taken for such, c11 would be hidden and
  // the text of zs1 changed, so both the titles and the visibility are checked.
  const QString name = QStringLiteral("X\" c11.visible='0' zs1.text=\"y");
  insertGroup("1", name);
  fill(0);
  EXPECT_EQ(page4().objectText("c11"), QStringLiteral("10.1") + name + QStringLiteral("维修次数"));
  EXPECT_EQ(page4().objectText("c21"), QStringLiteral("10.1.1") + name + QStringLiteral("首保次数"));
  for (const QString& object : groupObjects(1)) EXPECT_TRUE(page4().objectVisible(object)) << object.toStdString();
}

TEST_P(Page4Layout, StoredReportKeepsTheStoredCounts) {
  insertGroup("3", QStringLiteral("Kestra 轿车"));
  fill(0);
  EXPECT_FALSE(page4().isModified());
  EXPECT_EQ(page4().item(1, "njd3").toText(), QStringLiteral("4"));
  EXPECT_EQ(page4().item(1, "rtc").toText(), QStringLiteral("0"));
}

TEST_P(Page4Layout, GenerationWritesTheCountsOfNamedGroupsAndTheTotals) {
  insertGroup("1", QStringLiteral("Kestra 轿车"));
  insertGroup("6", QStringLiteral("其它车型"));
  WorkingValues& v = window->values();
  // The tens digit is the group and the last digit the kind of count, so 13 in the wrong place can
  // be traced to the sb count of group 1. The group arrays are indexed from 1, like the column
  // names.
  for (size_t i = 1; i <= 5; ++i) {
    v.ii_jdjd[i] = static_cast<int>(10 * i + 1);
    v.ii_jdbj[i] = static_cast<int>(10 * i + 2);
    v.ii_jdsb[i] = static_cast<int>(10 * i + 3);
    v.ii_jdby[i] = static_cast<int>(10 * i + 4);
  }
  v.ii_qtjd = 7;
  v.ii_qtbj = 8;
  v.ii_jd = 90;
  v.ii_bj = 30;
  fill(1);

  const struct {
    const char* column;
    const char* value;
  } expected[] = {
      {"njd1", "11"}, {"nbj1", "12"}, {"nsb1", "13"}, {"nby1", "14"}, {"ncf1", ""},  // never assigned: NULL
      {"njd3", "4"},  {"nbj3", "1"},  // an unnamed group keeps the stored figures
      {"nqtjd", "7"}, {"nqtbj", "8"}, {"njd", "90"},  {"nbj", "30"},
  };
  for (const auto& e : expected)
    EXPECT_EQ(page4().item(1, e.column).toText(), QString::fromLatin1(e.value)) << e.column;
}

TEST_P(Page4Layout, OrderTypeCountsAndRatiosAfterAGeneration) {
  WorkingValues& v = window->values();
  v.ii_bs = 1;
  v.ii_sb = 1, v.ii_by = 2, v.ii_sp = 3, v.ii_yb = 4, v.ii_bj = 5, v.ii_pdi = 6, v.ii_fg = 7, v.ii_nx = 8;
  v.id_rtc = Decimal(6);
  v.id_scxry = Decimal::fromText(u"2.5");
  v.ii_gw = 4;
  v.ii_zs = 40;
  v.id_c = 30, v.id_g = 6, v.id_i = 4;
  fill(1);

  EXPECT_EQ(page4().definition().name, QStringLiteral("d_xl314_004"));
  const struct {
    const char* column;
    const char* value;
  } expected[] = {{"nadsb", "1"}, {"nadby", "2"},   {"nadsp", "3"}, {"nadybwx", "4"}, {"nadbj", "5"},   {"nadpdi", "6"},
                  {"nadcf", "7"}, {"nadqtbm", "8"}, {"rtc", "6"},   {"rtcr", "2.4"},  {"rtcgw", "1.5"}, {"rwxsj", "1"}};
  for (const auto& e : expected)
    EXPECT_EQ(page4().item(1, e.column).toText(), QString::fromLatin1(e.value)) << e.column;
}

TEST_P(Page4Layout, RatiosWithZeroDivisorsAreZeroAndWithNullDivisorsEmpty) {
  WorkingValues& v = window->values();
  v.ii_bs = 1;
  v.id_rtc = Decimal(6);
  v.id_c = 30, v.id_g = 6, v.id_i = 4;
  v.id_scxry = Decimal(0), v.ii_gw = 0, v.ii_zs = 0;
  fill(1);
  for (const char* column : {"rtcr", "rtcgw", "rwxsj"}) EXPECT_EQ(page4().item(1, column).toText(), "0") << column;
  EXPECT_EQ(page4().item(1, "rtc").toText(), "6");

  // Only the divisors change from the first half: a NULL divisor is not equal to 0, so the guard
  // that gives 0 does not hold and the quotient becomes NULL.
  v.id_scxry = Decimal(), v.ii_gw = Int(), v.ii_zs = Int();
  fill(1);
  for (const char* column : {"rtcr", "rtcgw", "rwxsj"}) EXPECT_TRUE(page4().item(1, column).isNull()) << column;
}

TEST_P(Page4Layout, PeriodWithoutARecordGetsOneEmptyRow) {
  window->values().is_dqy = QStringLiteral("06");
  fill(0);
  // Page 4 gets an empty row to show and to write into, unlike the other record pages, which stay
  // without rows.
  ASSERT_EQ(page4().rowCount(), 1);
  EXPECT_TRUE(page4().item(1, "njd").isNull());

  window->values().ii_jd = 12;
  fill(1);
  // The second fill must not add another row to the one already inserted.
  ASSERT_EQ(page4().rowCount(), 1);
  EXPECT_EQ(page4().item(1, "njd").toText(), "12");
}

XL314_DATABASE_TEST_SUITE(Page4Layout);

}  // namespace
}  // namespace xl
