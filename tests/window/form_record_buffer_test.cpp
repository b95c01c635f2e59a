/*
 * Stores one monthly record with position-based figures, loads it through d_xl314_009 and compares
 * column by column, so that two swapped columns show up as wrong values.
 */
#include "form_test_fixture.h"
#include "model/report_tables.h"
#include "window/d_xl314_009.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

using RecordBufferFormTest = testing::PageFormTest;

// Each column of the record gets a value of its own: its position, with as
// many fraction digits as the column keeps.
Value distinctValue(const TableColumn& column, int position) {
  // The key columns hold the fixture's record key; with position numbers load() would find no row.
  if (column.name == u"cgsh"_s) return "01";
  if (column.name == u"cnf"_s) return "2024";
  if (column.name == u"cyf"_s) return "05";
  return Decimal(position) + (column.scaleOrLength > 0 ? Decimal::fromText(u"0.5") : Decimal(0));
}

TEST_P(RecordBufferFormTest, LoadsEveryColumnOfTheStoredRecordInRecordOrder) {
  const TableDefinition& record = monthlyRecordTable();
  testing::Columns values;
  for (size_t i = 0; i < record.columns.size(); ++i)
    values.push_back({record.columns[i].name, distinctValue(record.columns[i], static_cast<int>(i) + 1)});
  testing::insertRow(db(), u"dxl023"_s, values);

  PageForm f;
  load(f, d_xl314_009());
  const PageFormDefinition& d = d_xl314_009();
  for (size_t i = 0; i < d.columns.size(); ++i) {
    const QString& name = d.columns[i].name;
    EXPECT_TRUE(f.item(1, name).sameAs(values[i].second)) << name.toStdString();
  }
  // ngzr is the fourth column and keeps fractions, so 4 + 0.5 shows as 4.5; nxszc1 is number 148
  // and whole.
  EXPECT_EQ(f.displayText(1, u"ngzr"_s), u"4.5"_s);
  EXPECT_EQ(f.displayText(1, u"nxszc1"_s), u"148"_s);

  // Another month finds no row and returns 0.
  EXPECT_EQ(f.retrieve({"01", "2024", "06"}), 0);
}

XL314_DATABASE_TEST_SUITE(RecordBufferFormTest);

}  // namespace
}  // namespace xl
