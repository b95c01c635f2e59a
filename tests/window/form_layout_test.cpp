/*
 * Checks nine page form definitions as plain data, with no database and no loaded rows. The table
 * from allForms() drives one sweep that ties the layout cells, the columns and the computed fields
 * of a definition together. The helpers entryOrder, lineLabel and headings each reduce a
 * definition to texts, which the later tests compare with written-out expectations. PageForm
 * serves only to see whether it takes a definition and which objects start visible. A change to a
 * layout or column that is pinned here needs the same change in the expectation.
 */
#include "forms/page_form.h"
#include "model/report_tables.h"
#include "window/page_form_definitions.h"

#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <map>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

struct FormCase {
  // Must equal the definition's own `name`; it also labels the trace of a failing case.
  const char* name;
  const PageFormDefinition& (*definition)();
  QStringList notShown;  // working columns without a field on the layout
};

std::vector<FormCase> allForms() {
  // The three key columns, for the forms that leave all of them off the layout. The first two
  // forms and the last one spell out their own lists.
  const QStringList key{u"cgsh"_s, u"cnf"_s, u"cyf"_s};
  return {
      {"d_xl314_002", d_xl314_002, {u"cgsh"_s}},
      {"d_xl314_003", d_xl314_003, {u"cgsh"_s, u"jdgr"_s, u"bjgr"_s}},
      {"d_xl314_004", d_xl314_004, key + QStringList{u"ngzr"_s, u"nljgzr"_s}},
      {"d_xl314_0046", d_xl314_0046, key + QStringList{u"ngzr"_s}},
      {"d_xl314_005", d_xl314_005, key},
      {"d_xl314_006", d_xl314_006, key + QStringList{u"ngzr"_s}},
      {"d_xl314_007", d_xl314_007, key},
      {"d_xl314_008", d_xl314_008, key + QStringList{u"gzr"_s, u"gssr"_s}},
      {"d_xl314_009", d_xl314_009, {}},
  };
}

// Every form is one the engine accepts, shows each of its fields exactly
// once, hides exactly its working columns and places no two cells on the
// same grid position.
TEST(PageFormLayout, EveryFormHoldsTogether) {
  for (const FormCase& form : allForms()) {
    SCOPED_TRACE(form.name);
    const PageFormDefinition& d = form.definition();
    EXPECT_EQ(d.name, QString::fromLatin1(form.name));
    // A new engine for each form, so hasDefinition() cannot be true because of the case before.
    PageForm engine;
    engine.setDefinition(d);
    EXPECT_TRUE(engine.hasDefinition());

    std::map<QString, int> fieldCells;
    std::map<std::pair<int, int>, int> occupied;
    for (const LayoutCell& cell : d.layout) {
      if (cell.kind == LayoutCell::Kind::Field) {
        EXPECT_TRUE(d.column(cell.name) || d.computedField(cell.name)) << cell.name.toStdString();
        ++fieldCells[cell.name];
      }
      // A cell covers the half-open range from its start to start plus span: row 2 with rowSpan 2
      // takes rows 2 and 3. The map starts a position at 0, so the first cell raises it to 1 and a
      // second one to 2, which fails.
      for (int r = cell.row; r < cell.row + cell.rowSpan; ++r)
        for (int c = cell.column; c < cell.column + cell.columnSpan; ++c)
          EXPECT_EQ(++occupied[std::make_pair(r, c)], 1) << "two cells at row " << r << ", column " << c;
    }
    // A name without a cell is absent from this map, so this loop finds only duplicates. The two
    // checks below find what is missing.
    for (const auto& [name, count] : fieldCells) EXPECT_EQ(count, 1) << name.toStdString();

    QStringList notShown;
    for (const FormColumn& c : d.columns)
      if (!fieldCells.count(c.name)) notShown << c.name;
    // Sorting both sides makes the comparison independent of column order. The expected list is
    // copied first because the case is const.
    notShown.sort();
    QStringList expected = form.notShown;
    expected.sort();
    EXPECT_EQ(notShown, expected);
    for (const ComputedField& f : d.computed) EXPECT_EQ(fieldCells.count(f.name), 1u) << f.name.toStdString();
  }
}

// Keeps the columns with a positive entryPosition and sorts them by it, so 0 or less puts a column
// outside the typing order. Equal positions would come out in no defined order, since std::sort is
// not stable. The pointers refer into d.columns and are used only within the call.
QStringList entryOrder(const PageFormDefinition& d) {
  std::vector<const FormColumn*> entries;
  for (const FormColumn& c : d.columns)
    if (c.entryPosition > 0) entries.push_back(&c);
  std::sort(entries.begin(), entries.end(),
            [](const FormColumn* a, const FormColumn* b) { return a->entryPosition < b->entryPosition; });
  QStringList names;
  for (const FormColumn* c : entries) names << c->name;
  return names;
}

TEST(PageFormLayout, EntryOrderFollowsTheLayoutOnPagesTwoThreeAndFiveOnly) {
  EXPECT_EQ(entryOrder(d_xl314_002()),
            (QStringList{u"nslnl"_s, u"njdslgr"_s, u"nbjslgr"_s, u"nbslnl"_s, u"njdbslgr"_s, u"nbjbslgr"_s, u"nxtnl"_s,
                         u"njdxtgr"_s, u"nbjxtgr"_s, u"nfscxry"_s, u"nywjd"_s}));
  EXPECT_EQ(entryOrder(d_xl314_003()), (QStringList{u"njdgw"_s, u"nbjgw"_s, u"nysjjdgw"_s, u"nysjbjgw"_s, u"ntcw"_s}));
  EXPECT_EQ(entryOrder(d_xl314_005()),
            (QStringList{u"nscxcby"_s, u"nscxcyb"_s, u"nscxcbj"_s, u"nscxgsg"_s, u"nqtbmcl"_s, u"npdi"_s}));
  // The lists above fix only the relative order; these two lines pin the numbers at both ends, 10
  // for the first column and 60 for the sixth.
  EXPECT_EQ(d_xl314_005().column(u"nscxcby"_s)->entryPosition, 10);
  EXPECT_EQ(d_xl314_005().column(u"npdi"_s)->entryPosition, 60);
  for (auto form : {d_xl314_004, d_xl314_0046, d_xl314_006, d_xl314_007, d_xl314_008, d_xl314_009})
    EXPECT_TRUE(entryOrder(form()).isEmpty()) << form().name.toStdString();
}

// The caption of a field's line: the text of the nearest label to its left,
// passing over percent signs.
QString lineLabel(const PageFormDefinition& definition, const QString& field) {
  // With several cells for one field the last would win; EveryFormHoldsTogether demands a single
  // cell per field.
  const LayoutCell* fieldCell = nullptr;
  for (const LayoutCell& cell : definition.layout)
    if (cell.kind == LayoutCell::Kind::Field && cell.name == field) fieldCell = &cell;
  // This text matches no expected caption, so the comparison fails with the field's name in it
  // instead of reading through a null pointer.
  if (!fieldCell) return QStringLiteral("<no field %1>").arg(field);
  const LayoutCell* nearest = nullptr;
  // The label with the largest column still left of the field wins. With labels at columns 0 and
  // 4, a percent sign at 6 and the field at 7, the result is the text at column 4.
  for (const LayoutCell& cell : definition.layout)
    if (cell.kind == LayoutCell::Kind::Label && cell.row == fieldCell->row && cell.column < fieldCell->column &&
        cell.text != u"%" && (!nearest || cell.column > nearest->column))
      nearest = &cell;
  return nearest ? nearest->text : QString();
}

// The captions stand on the lines of the fields they name.
TEST(PageFormLayout, FieldsStandOnTheirLines) {
  struct Line {
    const PageFormDefinition& (*definition)();
    QString field;
    QString label;
  };
  const Line lines[] = {
      {d_xl314_002, u"mrjd"_s, u"每日接待能力"_s},
      {d_xl314_002, u"nywjd"_s, u"05.1 业务接待"_s},
      {d_xl314_002, u"fscxbl"_s, u"非生产性人员"_s},
      {d_xl314_003, u"ntcw"_s, u"停车位"_s},
      {d_xl314_003, u"workers_per_station"_s, u"09 每个工位工人数"_s},
      {d_xl314_004, u"nadqtbm"_s, u"10.6 其它部门车辆"_s},
      {d_xl314_004, u"nadpdi"_s, u"10.7 PDI"_s},
      {d_xl314_004, u"rtcr"_s, u"12 维修台次/人.次"_s},
      {d_xl314_004, u"rtcgw"_s, u"13 维修台次/工位.天"_s},
      {d_xl314_0046, u"rtcr"_s, u"12 维修台次/人.次"_s},
      {d_xl314_0046, u"rtcgw"_s, u"13 维修台次/工位.天"_s},
      {d_xl314_0046, u"rwxsj"_s, u"14 每台车每次维修时间"_s},
      {d_xl314_005, u"nscxgsg"_s, u"15.2 生产性工时G"_s},
      {d_xl314_005, u"ldgxl"_s, u"劳动效率G%"_s},
      {d_xl314_005, u"attendance_rate"_s, u"21.2 出勤率"_s},
      {d_xl314_006, u"c24"_s, u"24 工时收入Ｃ+Ｇ+Ｉ"_s},
      {d_xl314_006, u"ngssri1"_s, u"23 工时收入Ｉ"_s},
      {d_xl314_007, u"c341"_s, u"34 利润Ⅰ"_s},
      {d_xl314_007, u"nspgwde"_s, u"索赔G工时费定额"_s},
      {d_xl314_007, u"mcl_total"_s, u"41 每辆车收入"_s},
      {d_xl314_008, u"c442_margin"_s, u"维修备件"_s},
      {d_xl314_008, u"turnover_index"_s, u"48.1 备件周转指数"_s},
  };
  for (const Line& line : lines)
    EXPECT_EQ(lineLabel(line.definition(), line.field), line.label)
        << line.definition().name.toStdString() << " " << line.field.toStdString();
}

// Returns the texts in layout order and unchanged, so callers can check them by position and see
// trailing blanks.
QStringList headings(const PageFormDefinition& d) {
  QStringList texts;
  for (const LayoutCell& cell : d.layout)
    if (cell.kind == LayoutCell::Kind::Heading) texts << cell.text;
  return texts;
}

TEST(PageFormLayout, HeadingsKeepTheirBlanksAndFullWidthLetters) {
  EXPECT_EQ(headings(d_xl314_002()), (QStringList{u"总人数"_s, u"总有效人数 "_s, u"维修能力"_s, u"机电维修"_s,
                                                  u"有效人数 "_s, u"钣金/油漆"_s, u"有效人数 "_s}));
  EXPECT_EQ(headings(d_xl314_006()),
            (QStringList{u"总计（不含税）"_s, u"占工时收入的%"_s, u"年累计（不含税）"_s, u"占年工时收入的%"_s}));
}

// The titles and percent signs of the model groups are the objects that the
// page filling retitles and hides; the divider runs over the whole form.
TEST(PageFormLayout, PerModelFormNamesEveryGroupObject) {
  const PageFormDefinition& d = d_xl314_0046();
  std::map<QString, const LayoutCell*> byName;
  int lastRow = 0;
  const LayoutCell* line = nullptr;
  for (const LayoutCell& cell : d.layout) {
    if (!cell.name.isEmpty()) byName[cell.name] = &cell;
    lastRow = std::max(lastRow, cell.row);
    if (cell.kind == LayoutCell::Kind::VerticalLine) line = &cell;
  }
  // An ASSERT inside a lambda leaves only the lambda, so a missing name skips its own further
  // checks while the loop goes on. Without it, byName[name] would insert a null pointer and the
  // next line would read through it.
  const auto expectLabel = [&](const QString& name, const QString& text) {
    ASSERT_TRUE(byName.count(name)) << name.toStdString();
    EXPECT_EQ(byName[name]->kind, LayoutCell::Kind::Label) << name.toStdString();
    EXPECT_EQ(byName[name]->text, text) << name.toStdString();
  };
  for (int i = 1; i <= 6; ++i) {
    const QString g = QString::number(i);
    // For group 3 this asks for the title c13, the percent sign c3q and, below, zs3 and zs13.
    expectLabel(u"c1"_s + g, QString());
    expectLabel(u"c"_s + g + u"q"_s, u"%"_s);
    EXPECT_TRUE(byName.count(u"zs"_s + g) && byName.count(u"zs1"_s + g)) << i;
    // Group 6 is not asked for the numbered counts or for titles 2 to 4; after the loop c26 is
    // even required to be absent.
    if (i == 6) continue;
    for (const QString& kind : {u"nsb"_s, u"nby"_s, u"ncf"_s, u"njd"_s, u"nbj"_s})
      EXPECT_TRUE(byName.count(kind + g)) << (kind + g).toStdString();
    for (int title = 2; title <= 4; ++title) expectLabel(u"c"_s + QString::number(title) + g, QString());
  }
  EXPECT_FALSE(byName.count(u"c26"_s));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->row, 0);
  // Rows count from 0, so a last row of 20 needs a span of 21.
  EXPECT_EQ(line->rowSpan, lastRow + 1);
}

TEST(PageFormLayout, PerModelFormStartsWithTheOtherModelsBlockHiddenAndTheGroupsShown) {
  PageForm form;
  // Visibility comes from the definition alone: no connection is set and no row is loaded.
  form.setDefinition(d_xl314_0046());
  for (const QString& other : {u"c16"_s, u"zs6"_s, u"zs16"_s, u"c6q"_s, u"nqtjd"_s, u"nqtbj"_s})
    EXPECT_FALSE(form.objectVisible(other)) << other.toStdString();
  for (const QString& group : {u"c11"_s, u"zs1"_s, u"njd5"_s, u"c45"_s, u"c5q"_s})
    EXPECT_TRUE(form.objectVisible(group)) << group.toStdString();
}

TEST(PageFormLayout, RecordBufferIsTheWholeRecordInRecordOrder) {
  const PageFormDefinition& d = d_xl314_009();
  const TableDefinition& record = monthlyRecordTable();
  ASSERT_EQ(d.columns.size(), 148u);
  // Must hold before the loop, which uses one index for both lists.
  ASSERT_EQ(record.columns.size(), d.columns.size());
  const QStringList heads = headings(d);
  for (size_t i = 0; i < d.columns.size(); ++i) {
    EXPECT_EQ(d.columns[i].name, record.columns[i].name);
    EXPECT_EQ(d.columns[i].format, u"[general]"_s);
    EXPECT_FALSE(d.columns[i].updatable);
  }
  EXPECT_EQ(heads.mid(0, 4), (QStringList{u"Cgsh"_s, u"Cnf"_s, u"Cyf"_s, u"Ngzr"_s}));
  EXPECT_EQ(heads.at(84), u"Nnncb1"_s);
  EXPECT_EQ(heads.last(), u"Nxszc1"_s);
  EXPECT_EQ(d.column(u"cnf"_s)->textLimit, 4);
  EXPECT_EQ(d.style, PageFormDefinition::Style::Grid);
  EXPECT_TRUE(d.updateTable.isEmpty());
}

}  // namespace
}  // namespace xl
