/*
 * Checks how wf_get1_8 carries the working values into the seven forms of the report window. Tests
 * set working values directly, call fill() with the wanted ii_fs and read the items back. With
 * ii_fs 1 figures are copied and ratios computed into the forms; with 0 or NULL the forms are only
 * loaded again from the database. The stored record and the station profile come from SetUp, and
 * since their figures differ from those the tests set, it shows which source an item came from.
 */
#include "generation/page_filling.h"
#include "support/report_window_fixture.h"

namespace xl {
namespace {

// The page filling of May 2003 with working values set by the test, as a
// generation would have left them.
class PageFilling : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    // The base SetUp can skip or fail without ending this one, and then there is no database to
    // insert into.
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"nywjd", 2}});
    insertRecord("2003", "05", {{"ngssrc", "1234.00"}, {"nfscxwgs", "50.0"}, {"nqtsr", "77.00"}});
    openWindow();
    WorkingValues& v = window->values();
    v.is_dqn = QStringLiteral("2003");
    v.is_dqy = QStringLiteral("05");
  }

  void fill(const Int& ii_fs) {
    window->values().ii_fs = ii_fs;
    wf_get1_8(*window);
  }

  // Figures that give every ratio a value of its own.
  void setRatioFigures() {
    // Calls within one test also serve to restore the figures: each value that a test case sets to
    // 0 or NULL is given again here.
    WorkingValues& v = window->values();
    v.id_gssrc = 1000, v.id_gssrg = 500, v.id_gssri = 500;
    v.id_gssrc1 = 4000, v.id_gssrg1 = 2000, v.id_gssri1 = 1000;
    // The parts income behind mgr1, mgw1 and mcl1 is id_bjlse + id_wxbj = 800. id_yyye is set on
    // its own, because lr2l is a plain copy of it and is not added up from the other figures.
    v.id_bjlse = 300, v.id_wxbj = 500, v.id_qtsr = 100, v.id_bjlr = 300, v.id_yyye = 2900;
    v.id_c = 12, v.id_g = 10, v.id_i = 8;
    v.ii_gsde = 50, v.ii_spgsde = 25;
    v.id_rtc = 5, v.ii_ywjd = 2, v.ii_zrs = 8, v.ii_gw = 10, v.ii_zs = 100;
  }
};

TEST_P(PageFilling, WritesEachFigureIntoItsField) {
  WorkingValues& v = window->values();
  const struct {
    int form;
    const char* column;
    // A pointer to member lets one table drive both the setting of the working value and the check
    // of the item it must reach.
    Decimal WorkingValues::*value;
  } copies[] = {
      {2, "jdgr", &WorkingValues::id_jdry},      {2, "bjgr", &WorkingValues::id_bjry},
      {4, "nscxgsc", &WorkingValues::id_c},      {4, "nscxcby", &WorkingValues::id_bygs},
      {4, "nscxcyb", &WorkingValues::id_ybgs},   {4, "nscxcbj", &WorkingValues::id_bjgs},
      {4, "nscxgsg", &WorkingValues::id_g},      {4, "nscxgsi", &WorkingValues::id_i},
      {4, "nqtbmcl", &WorkingValues::id_nxgs},   {4, "npdi", &WorkingValues::id_pdigs},
      {4, "nscxgsc1", &WorkingValues::id_c1},    {4, "nscxgsg1", &WorkingValues::id_g1},
      {4, "nscxgsi1", &WorkingValues::id_i1},    {4, "nfscxwgs1", &WorkingValues::id_w1},
      {4, "nqqxs1", &WorkingValues::id_qqxs1},   {5, "ngssrc", &WorkingValues::id_gssrc},
      {5, "ngssrg", &WorkingValues::id_gssrg},   {5, "ngssri", &WorkingValues::id_gssri},
      {5, "ngssrc1", &WorkingValues::id_gssrc1}, {5, "ngssrg1", &WorkingValues::id_gssrg1},
      {5, "ngssri1", &WorkingValues::id_gssri1}, {6, "nscxrygz1", &WorkingValues::id_scxrygz1},
      {6, "ngjsbyh1", &WorkingValues::id_gjyh1}, {6, "nfscxgz1", &WorkingValues::id_fscxgz1},
      {6, "nshkz1", &WorkingValues::id_shkz1},   {6, "nkgcb1", &WorkingValues::id_kgcb1},
      {6, "nyjdh1", &WorkingValues::id_yjdh1},   {6, "nlcf1", &WorkingValues::id_lcf1},
      {6, "ngzs1", &WorkingValues::id_gzs1},     {6, "nbyzj1", &WorkingValues::id_byzj1},
      {6, "nzj1", &WorkingValues::id_zj1},       {6, "nglf1", &WorkingValues::id_glf1},
      {6, "nggf1", &WorkingValues::id_ggf1},     {6, "lr2l", &WorkingValues::id_yyye},
      {7, "gzr", &WorkingValues::id_gzr},        {7, "nbjcgby", &WorkingValues::id_bjby},
      {7, "nspbj", &WorkingValues::id_spbj},     {7, "nybwx", &WorkingValues::id_ybbj},
      {7, "nbjyq", &WorkingValues::id_bjbj},     {7, "nbjkcje", &WorkingValues::id_bjkcje},
      {7, "nkcpz", &WorkingValues::id_kcpz},     {7, "ndhcs", &WorkingValues::id_dhcs},
      {7, "nbjxssr", &WorkingValues::id_bjlse},  {7, "nbjxssr1", &WorkingValues::id_bjxssr1},
      {7, "nbjwxsr", &WorkingValues::id_wxbj},   {7, "nbjwxsr1", &WorkingValues::id_bjwxsr1},
      {7, "nbjxscb", &WorkingValues::id_bjcgcb}, {7, "nbjxscb1", &WorkingValues::id_bjxscb1},
      {7, "nbjwxcb", &WorkingValues::id_wxcgcb}, {7, "nbjwxcb1", &WorkingValues::id_bjwxcb1},
  };
  int distinct = 101;
  // Consecutive numbers from 101 make each figure unique, so two exchanged fields are noticed.
  // Whole numbers keep the scale of the columns out of this test.
  for (const auto& copy : copies) v.*copy.value = distinct++;
  fill(1);

  // Counting starts again and walks the table in the same order, so each row expects the number it
  // was given above.
  distinct = 101;
  for (const auto& copy : copies)
    EXPECT_EQ(item(copy.form, copy.column).toText(), QString::number(distinct++)) << copy.column;
  // The month's hand-kept figures stay as stored.
  EXPECT_EQ(item(4, "nfscxwgs").toText(), QStringLiteral("50"));
  EXPECT_EQ(item(7, "nqtsr").toText(), QStringLiteral("77"));
}

TEST_P(PageFilling, WritesTheRatiosOfTheGeneration) {
  setRatioFigures();
  fill(1);
  // The labour income is 1000 + 500 + 500 = 2000, and for gssr1 4000 + 2000 + 1000 = 7000. That
  // gives mgr 2000 / 8, mgw 2000 / 10 and mcl 2000 / 100. ldxl is 1500 / (20 * 50) = 1.5, ldgxl
  // 500 / (10 * 25) = 2, lr2 300 + 100 and mrjd 5 / 2.
  const std::vector<ItemText> expected = {
      {1, "mrjd", "2.5"}, {4, "ldxl", "1.5"}, {4, "ldgxl", "2"}, {6, "gssr", "2000"}, {6, "gssr1", "7000"},
      {6, "zgs", "30"},   {6, "zrs", "8"},    {6, "lr2", "400"}, {6, "mgr", "250"},   {6, "mgr1", "100"},
      {6, "mgw", "200"},  {6, "mgw1", "80"},  {6, "mcl", "20"},  {6, "mcl1", "8"},    {7, "gssr", "2000"},
  };
  expectItemTexts(expected);
}

TEST_P(PageFilling, FiguresAreHeldAtTheScaleOfTheirColumns) {
  setRatioFigures();
  WorkingValues& v = window->values();
  v.ii_ywjd = 3;                                 // mrjd 5 / 3, two fraction digits
  v.id_c = Decimal::fromText(u"12.345");         // nscxgsc, one fraction digit
  v.id_gssrg = Decimal::fromText(u"8703.2696");  // ngssrg, two fraction digits
  fill(1);
  EXPECT_EQ(item(1, "mrjd").toText(), QStringLiteral("1.67"));
  EXPECT_EQ(item(4, "nscxgsc").toText(), QStringLiteral("12.3"));
  EXPECT_EQ(item(5, "ngssrg").toText(), QStringLiteral("8703.27"));
  // The sum 1000 + 8703.2696 + 500 is held at two fraction digits as well.
  EXPECT_EQ(item(6, "gssr").toText(), QStringLiteral("10203.27"));
}

TEST_P(PageFilling, ZeroDivisorsGiveZeroAndNullDivisorsEmptyFields) {
  const struct {
    const char* divisor;
    // Sets the divisor to 0 or, with zero false, to NULL. The lambdas capture nothing, which lets
    // them convert to this plain function pointer.
    void (*set)(WorkingValues&, bool zero);
    std::vector<std::pair<int, const char*>> fields;
  } cases[] = {
      {"ii_zrs", [](WorkingValues& v, bool zero) { v.ii_zrs = zero ? Int(0) : Int(); }, {{6, "mgr"}, {6, "mgr1"}}},
      {"ii_gw", [](WorkingValues& v, bool zero) { v.ii_gw = zero ? Int(0) : Int(); }, {{6, "mgw"}, {6, "mgw1"}}},
      {"ii_zs", [](WorkingValues& v, bool zero) { v.ii_zs = zero ? Int(0) : Int(); }, {{6, "mcl"}, {6, "mcl1"}}},
      {"ii_ywjd", [](WorkingValues& v, bool zero) { v.ii_ywjd = zero ? Int(0) : Int(); }, {{1, "mrjd"}}},
      {"id_c + id_i",
       [](WorkingValues& v, bool zero) {
         v.id_c = zero ? Decimal(0) : Decimal();
         // With id_i at 0 the state of id_c alone decides whether the sum of the hours is 0 or
         // NULL.
         v.id_i = 0;
         v.ii_gsde = 0;  // not looked at when the hours are 0
       },
       {{4, "ldxl"}}},
      {"id_g",
       [](WorkingValues& v, bool zero) {
         v.id_g = zero ? Decimal(0) : Decimal();
         v.ii_spgsde = 0;
       },
       {{4, "ldgxl"}}},
  };
  for (const auto& c : cases) {
    for (bool zero : {true, false}) {
      // Needed before each case, or the divisor spoilt by the case before would still be 0 or NULL
      // and empty further fields.
      setRatioFigures();
      c.set(window->values(), zero);
      fill(1);
      for (const auto& [form, column] : c.fields) {
        if (zero)
          EXPECT_EQ(item(form, column).toText(), QStringLiteral("0")) << c.divisor << " 0: " << column;
        else
          EXPECT_TRUE(item(form, column).isNull()) << c.divisor << " NULL: " << column;
      }
    }
  }
}

TEST_P(PageFilling, NullLabourIncomeCLeavesTheLabourIncomeAndItsQuotientsEmpty) {
  setRatioFigures();
  window->values().id_gssrc = Decimal();
  fill(1);
  for (const auto& [form, column] : std::vector<std::pair<int, const char*>>{
           {6, "gssr"}, {7, "gssr"}, {6, "mgr"}, {6, "mgw"}, {6, "mcl"}, {4, "ldxl"}, {5, "ngssrc"}})
    EXPECT_TRUE(item(form, column).isNull()) << form << " " << column;
  EXPECT_EQ(item(5, "ngssrg").toText(), QStringLiteral("500"));
  EXPECT_EQ(item(5, "ngssri").toText(), QStringLiteral("500"));
  EXPECT_EQ(item(5, "ngssrc1").toText(), QStringLiteral("4000"));
  EXPECT_EQ(item(6, "gssr1").toText(), QStringLiteral("7000"));
  // mgr1 divides the parts income, 800 / 8, and so does not depend on the labour income.
  EXPECT_EQ(item(6, "mgr1").toText(), QStringLiteral("100"));
  EXPECT_EQ(window->dw_6().displayText(1, "mgr"), QString());
}

TEST_P(PageFilling, ZeroHourRateLeavesTheLabourEfficiencyEmpty) {
  setRatioFigures();
  window->values().ii_gsde = 0;
  window->values().ii_spgsde = 0;
  fill(1);
  // The hours are 20 and 10, so the guard for zero hours does not apply, and the division by a
  // product of 0 gives NULL rather than 0.
  EXPECT_TRUE(item(4, "ldxl").isNull());
  EXPECT_TRUE(item(4, "ldgxl").isNull());
  EXPECT_EQ(window->dw_4().displayText(1, "ldxl"), QString());
}

TEST_P(PageFilling, WithoutAGenerationTheFormsAreOnlyReloaded) {
  setRatioFigures();
  for (const Int& ii_fs : {Int(0), Int()}) {
    // This fill changes the forms first, so that the reload after it has something to discard:
    // ngssrc goes from 1000 back to the stored 1234.
    fill(1);
    fill(ii_fs);
    for (int form = 1; form <= 7; ++form) EXPECT_FALSE(window->form(form).isModified()) << "dw_" << form;
    EXPECT_EQ(item(5, "ngssrc").toText(), QStringLiteral("1234"));
    EXPECT_EQ(item(6, "mgr").toText(), QStringLiteral("0"));  // the form's placeholder
    EXPECT_EQ(item(1, "mrjd").toText(), QStringLiteral("0"));
    // Page 4 is still laid out: no group is named, so group 1 is hidden.
    EXPECT_FALSE(window->dw_3().objectVisible("c11"));
  }
}

TEST_P(PageFilling, ReportTypeChoosesThePage4Form) {
  const struct {
    Int ii_bs;
    const char* form;
  } cases[] = {{1, "d_xl314_004"}, {0, "d_xl314_0046"}, {Int(), "d_xl314_0046"}, {7, "d_xl314_0046"}};
  for (const auto& c : cases) {
    window->values().ii_bs = c.ii_bs;
    fill(0);
    EXPECT_EQ(window->dw_3().definition().name, QString::fromLatin1(c.form)) << c.ii_bs.toString().toStdString();
    EXPECT_EQ(window->dw_3().rowCount(), 1);
  }
}

TEST_P(PageFilling, PeriodWithoutARecordLeavesTheRecordPagesEmpty) {
  window->values().is_dqy = QStringLiteral("06");
  setRatioFigures();
  fill(1);
  // The ratios were set, but without a loaded row there is nowhere to write them, and no row is
  // added for them.
  for (int form : {4, 5, 6, 7}) EXPECT_EQ(window->form(form).rowCount(), 0) << "dw_" << form;
  EXPECT_EQ(item(1, "mrjd").toText(), QStringLiteral("2.5"));  // the profile pages are the station's
}

XL314_DATABASE_TEST_SUITE(PageFilling);

}  // namespace
}  // namespace xl
