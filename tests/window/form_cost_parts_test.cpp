/*
 * Checks the figures that the forms d_xl314_007 and d_xl314_008 derive from a stored record. A
 * test inserts the record, loads it into a PageForm, writes the working fields the record does not
 * supply, and compares the displayed text, so rounding, group separators and empty results are
 * tested along with the arithmetic. The order matters: the load needs the inserted record, and the
 * working fields are written into the loaded row.
 */
#include "form_test_fixture.h"
#include "window/d_xl314_007.h"
#include "window/d_xl314_008.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

class CostAndPartsFormsTest : public testing::PageFormTest {
protected:
  void write(PageForm& form, const std::vector<std::pair<QString, const char16_t*>>& values) {
    // A failed assertion leaves only this helper and not the test that called it, so the checks
    // after a failed write still run.
    for (const auto& [name, text] : values) ASSERT_TRUE(form.setItem(1, name, Decimal::fromText(text)));
  }
};

testing::Columns costStatement() {
  testing::Columns figures{{u"ngsde"_s, "45.50"},       {u"nspgwde"_s, "40.00"},   {u"nscxrygz"_s, "250.00"},
                           {u"nscxrygz1"_s, "1000.00"}, {u"nnbcb"_s, "50.00"},     {u"nnncb1"_s, "200.00"},
                           {u"ngjsbyh"_s, "50.00"},     {u"ngjsbyh1"_s, "100.00"}, {u"nfscxgz"_s, "100.00"},
                           {u"nfscxgz1"_s, "400.00"},   {u"nshkz"_s, "50.00"},     {u"nshkz1"_s, "200.00"},
                           {u"nkgcb"_s, "100.00"},      {u"nkgcb1"_s, "400.00"}};
  // Stored under the plain name and again with a 1 appended, as nyjdh and nyjdh1. The zeros add
  // nothing to the sums, so the expected results rest on the amounts listed above.
  for (const char* fixed : {"nyjdh", "nlcf", "ngzs", "nbyzj", "nzj", "nglf", "nggf"}) {
    figures.push_back({QString::fromLatin1(fixed), "0.00"});
    figures.push_back({QString::fromLatin1(fixed) + u"1"_s, "0.00"});
  }
  return figures;
}

TEST_P(CostAndPartsFormsTest, CostStatementRunsTheProfitChainWithSharesOfMonthAndYear) {
  insertRecord(costStatement());
  PageForm f;
  load(f, d_xl314_007());
  write(f, {{u"gssr"_s, u"1000"},
            {u"gssr1"_s, u"4000"},
            {u"lr2"_s, u"100"},
            {u"lr2l"_s, u"2000"},
            {u"zgs"_s, u"50"},
            {u"mgr"_s, u"10.5"},
            {u"mgr1"_s, u"4.25"}});
  // For the month, 1000 less 250 gives c29 750, the costs 50, 50, 100 and 50 bring it to c32 500,
  // and 100 more to c34 400, or 40.00 percent of 1000. Adding lr2 100 gives c35 500, which is
  // 25.00 percent of lr2l 2000. The costs total 600, so 50 hours give 12.00 an hour. For the year,
  // 4000 less 1000, 900 and 400 leaves 1700, or 42.50 percent.
  checkShown(f, {{u"c28"_s, u"25.00"_s},          {u"c29"_s, u"750.00"_s},          {u"c29_share"_s, u"75.00"_s},
                 {u"c30"_s, u"100.00"_s},         {u"c31"_s, u"150.00"_s},          {u"c32"_s, u"500.00"_s},
                 {u"c33"_s, u"100.00"_s},         {u"c34"_s, u"400.00"_s},          {u"c34_share"_s, u"40.00"_s},
                 {u"c35"_s, u"500.00"_s},         {u"c35_share"_s, u"25.00"_s},     {u"c291"_s, u"3,000.00"_s},
                 {u"c321"_s, u"2,100.00"_s},      {u"c331"_s, u"400.00"_s},         {u"c331_share"_s, u"10.00"_s},
                 {u"nkgcb1_share"_s, u"10.00"_s}, {u"c341_share"_s, u"42.50"_s},    {u"nnncb1_share"_s, u"5.00"_s},
                 {u"hourly_cost"_s, u"12.00"_s},  {u"hourly_income"_s, u"20.00"_s}, {u"ngsde"_s, u"45.5"_s},
                 {u"mgr"_s, u"10.50"_s},          {u"mgr_total"_s, u"14.75"_s},     {u"mgw_total"_s, u"0.00"_s}});
}

TEST_P(CostAndPartsFormsTest, CostStatementWithoutLabourIncomeShowsAmountsAndNoShares) {
  insertRecord(costStatement());
  PageForm f;
  load(f, d_xl314_007());
  // gssr is not written here. The difference c29 takes it as zero and shows -250.00, while the
  // quotients that divide by it stay empty.
  checkShown(f, {{u"nscxrygz"_s, u"250.00"_s},
                 {u"c28"_s, QString()},
                 {u"nnbcb_share"_s, QString()},
                 {u"c29"_s, u"-250.00"_s},
                 {u"c331_share"_s, QString()},
                 {u"hourly_income"_s, QString()}});
}

TEST_P(CostAndPartsFormsTest, CostStatementSavesItsFiguresAndNotItsWorkingFields) {
  insertRecord(costStatement());
  PageForm f;
  load(f, d_xl314_007());
  // nscxrygz1 changes from the stored 1000.00 to 1250 and has to reach the table; gssr and mgr are
  // working fields, and their being set must not make the save fail.
  write(f, {{u"nscxrygz1"_s, u"1250"}, {u"gssr"_s, u"1000"}, {u"mgr"_s, u"3"}});
  ASSERT_NO_FATAL_FAILURE(save(f));
  const auto stored = db().selectRow(u"SELECT nscxrygz1 FROM dxl023 WHERE cgsh = ?"_s, {"01"});
  ASSERT_TRUE(stored);
  EXPECT_TRUE(decimalFromSql(stored->at(0)).sameAs(Decimal(1250)));
}

TEST_P(CostAndPartsFormsTest, PartsPageDerivesProfitsMarginsTurnoverAndIndex) {
  insertRecord({{u"nbjxssr"_s, "500.00"},
                {u"nbjxscb"_s, "400.00"},
                {u"nbjwxsr"_s, "300.00"},
                {u"nbjwxcb"_s, "200.00"},
                {u"nbjxssr1"_s, "1500.00"},
                {u"nbjwxsr1"_s, "900.00"},
                {u"nqtsr"_s, "0.00"},
                {u"nbjkcje"_s, "4800.00"},
                {u"nkcpz"_s, 1234}});
  PageForm f;
  load(f, d_xl314_008());
  write(f, {{u"gssr"_s, u"200"}, {u"gzr"_s, u"20"}});
  // Margins divide by income and not by cost: 100 of 500 is 20.00, 100 of 300 is 33.33, and 200 of
  // 800 is 25.00. The 800 over 20 days give 40.00 a day. c47 adds gssr 200 to reach 1000, and the
  // labour ratio is 200 of that total, shown as the fraction 0.20 and not as a percentage.
  checkShown(f, {{u"c441"_s, u"100.00"_s},
                 {u"c442"_s, u"100.00"_s},
                 {u"c44"_s, u"200.00"_s},
                 {u"c441_margin"_s, u"20.00"_s},
                 {u"c442_margin"_s, u"33.33"_s},
                 {u"c44_margin"_s, u"25.00"_s},
                 {u"c43"_s, u"800.00"_s},
                 {u"c43_year"_s, u"2400.00"_s},
                 {u"daily_parts_income"_s, u"40.00"_s},
                 {u"c47"_s, u"1,000.00"_s},
                 {u"labour_income_ratio"_s, u"0.20"_s},
                 {u"turnover_index"_s, u"2.00"_s},
                 {u"nkcpz"_s, u"1,234.00"_s},
                 {u"nbjkcje"_s, u"4,800.00"_s}});
}

TEST_P(CostAndPartsFormsTest, PartsPageRatiosAreEmptyWithoutTheirDivisors) {
  insertRecord({{u"nbjxssr"_s, "0.00"},
                {u"nbjxscb"_s, "0.00"},
                {u"nbjwxsr"_s, "0.00"},
                {u"nbjwxcb"_s, "0.00"},
                {u"nqtsr"_s, "0.00"},
                {u"nbjkcje"_s, "0.00"}});
  PageForm f;
  load(f, d_xl314_008());
  // The sum of zero incomes is a real 0.00, but zero divided by zero must show nothing instead of
  // 0.00.
  checkShown(f, {{u"c43"_s, u"0.00"_s},
                 {u"c44_margin"_s, QString()},
                 {u"daily_parts_income"_s, QString()},
                 {u"labour_income_ratio"_s, QString()},
                 {u"turnover_index"_s, QString()}});
}

XL314_DATABASE_TEST_SUITE(CostAndPartsFormsTest);

}  // namespace
}  // namespace xl
