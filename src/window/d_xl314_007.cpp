#include "window/d_xl314_007.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

// One line of the statement. An amount with an expression is computed from
// the row; without one it is the column of that name. The month share is
// named after the month amount unless given a name; a line without a year
// amount has no year figures.
struct StatementLine {
  QString label;
  QString month;
  QString monthExpression;
  QString monthShare;
  QString year;
  QString yearExpression;
  QString yearShare;
  QString monthShareName = {};
};

void addStatementLine(FormDefinitionBuilder& b, int row, const StatementLine& line) {
  const QString amount = u"##,###,###,###.00"_s;
  const QString share = u"##0.00"_s;
  const auto addAmount = [&](int column, const QString& name, const QString& expression) {
    if (expression.isEmpty())
      b.field(row, column, name);
    else
      b.computed(row, column, name, expression, amount);
  };
  b.label(row, 0, line.label);
  addAmount(1, line.month, line.monthExpression);
  const QString monthShareName = line.monthShareName.isEmpty() ? line.month + u"_share"_s : line.monthShareName;
  b.computed(row, 2, monthShareName, line.monthShare, share);
  b.percentSign(row, 3);
  if (line.year.isEmpty()) return;
  addAmount(4, line.year, line.yearExpression);
  b.computed(row, 5, line.year + u"_share"_s, line.yearShare, share);
  b.percentSign(row, 6);
}

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_007"_s);
  const QString unit = u"0.00"_s;

  b.columns({u"cgsh"_s, u"cnf"_s, u"cyf"_s}, {.updatable = false});
  b.columns({u"ngsde"_s, u"nspgwde"_s}, {.format = u"[general]"_s});
  b.columns({u"nscxrygz"_s, u"nscxrygz1"_s, u"nnbcb"_s,  u"nnncb1"_s, u"ngjsbyh"_s, u"ngjsbyh1"_s, u"nfscxgz"_s,
             u"nfscxgz1"_s, u"nshkz"_s,     u"nshkz1"_s, u"nkgcb"_s,  u"nkgcb1"_s,  u"nyjdh"_s,    u"nyjdh1"_s,
             u"nlcf"_s,     u"nlcf1"_s,     u"ngzs"_s,   u"ngzs1"_s,  u"nbyzj"_s,   u"nbyzj1"_s,   u"nzj"_s,
             u"nzj1"_s,     u"nglf"_s,      u"nglf1"_s,  u"nggf"_s,   u"nggf1"_s},
            {.format = u"##,###,###,###.00"_s});
  for (const QString& name : {u"gssr"_s, u"gssr1"_s, u"lr2"_s, u"lr2l"_s, u"zgs"_s, u"zrs"_s}) b.displayColumn(name, 2);
  for (const QString& name : {u"mgr"_s, u"mgw"_s, u"mcl"_s, u"mgr1"_s, u"mgw1"_s, u"mcl1"_s})
    b.displayColumn(name, 2, unit);
  b.saveByKey({u"cgsh"_s, u"cnf"_s, u"cyf"_s});
  b.definition().horizontalScrollBar = true;

  // The statement: grid columns 0 label, 1 month amount, 2-3 its share of
  // the month's labour income, 4 year amount, 5-6 its share of the year's.
  // Every year share divides by the year's labour income gssr1.
  b.heading(0, 2, u"占工时收入%"_s, 2);
  b.heading(0, 5, u"占年工时收入%"_s, 2);
  const StatementLine lines[] = {
      {u"28 正常维修直接成本"_s,
       u"nscxrygz"_s,
       {},
       u" nscxrygz / gssr *100"_s,
       u"nscxrygz1"_s,
       {},
       u" nscxrygz1 / gssr1 *100"_s,
       u"c28"_s},
      {u"29 工时毛利"_s, u"c29"_s, u" gssr - nscxrygz "_s, u" c29 /gssr*100"_s, u"c291"_s, u" gssr1 - nscxrygz1 "_s,
       u" c291 /gssr1*100"_s},
      {u"30 可变成本"_s, u"c30"_s, u" nnbcb + ngjsbyh "_s, u" c30 /gssr*100"_s, u"c301"_s, u" nnncb1 + ngjsbyh1 "_s,
       u" c301 /gssr1*100"_s},
      {u"30.1 弥补成本"_s, u"nnbcb"_s, {}, u"nnbcb/gssr*100"_s, u"nnncb1"_s, {}, u" nnncb1 / gssr1 *100"_s},
      {u"30.2 工具设备易耗"_s, u"ngjsbyh"_s, {}, u"ngjsbyh/gssr*100"_s, u"ngjsbyh1"_s, {}, u"ngjsbyh1/gssr1*100"_s},
      {u"31 人员费用"_s, u"c31"_s, u" nfscxgz + nshkz"_s, u" c31 /gssr*100"_s, u"c311"_s, u" nfscxgz1 + nshkz1"_s,
       u"c311/gssr1*100"_s},
      {u"31.2 非生产性工资"_s, u"nfscxgz"_s, {}, u"nfscxgz/gssr*100"_s, u"nfscxgz1"_s, {}, u"nfscxgz1/gssr1*100"_s},
      {u"31.3 社会开支"_s, u"nshkz"_s, {}, u"nshkz/gssr*100"_s, u"nshkz1"_s, {}, u"nshkz1/gssr1*100"_s},
      {u"32 边际效益"_s, u"c32"_s, u"c29-c30-c31"_s, u" c32 /gssr*100"_s, u"c321"_s, u"c291-c301-c311"_s,
       u" c321 /gssr1*100"_s},
      {u"33 固定成本"_s, u"c33"_s, u" nkgcb + nyjdh+ nlcf + ngzs + nbyzj + nzj + nglf + nggf "_s, u" c33 /gssr*100"_s,
       u"c331"_s, u" nkgcb1 + nyjdh1+ nlcf1 + ngzs1 + nbyzj1 + nzj1 + nglf1 + nggf1 "_s, u"c331/gssr1*100"_s},
      {u"33.1 开工成本"_s, u"nkgcb"_s, {}, u"nkgcb /gssr*100"_s, u"nkgcb1"_s, {}, u"nkgcb1/gssr1*100"_s},
      {u"33.2 邮件及电话"_s, u"nyjdh"_s, {}, u"nyjdh /gssr*100"_s, u"nyjdh1"_s, {}, u"nyjdh1/gssr1*100"_s},
      {u"33.3 差旅费"_s, u"nlcf"_s, {}, u"nlcf /gssr*100"_s, u"nlcf1"_s, {}, u"nlcf1/gssr1*100"_s},
      {u"33.4 各种税"_s, u"ngzs"_s, {}, u"ngzs /gssr*100"_s, u"ngzs1"_s, {}, u"ngzs1/gssr1*100"_s},
      {u"33.5 保养及折旧"_s, u"nbyzj"_s, {}, u"nbyzj /gssr*100"_s, u"nbyzj1"_s, {}, u"nbyzj1/gssr1*100"_s},
      {u"33.6 租金"_s, u"nzj"_s, {}, u"nzj /gssr*100"_s, u"nzj1"_s, {}, u"nzj1/gssr1*100"_s},
      {u"33.7 管理费"_s, u"nglf"_s, {}, u"nglf /gssr*100"_s, u"nglf1"_s, {}, u"nglf1/gssr1*100"_s},
      {u"33.8 广告费"_s, u"nggf"_s, {}, u"nggf /gssr*100"_s, u"nggf1"_s, {}, u"nggf1/gssr1*100"_s},
      {u"34 利润Ⅰ"_s, u"c34"_s, u"c32-c33"_s, u"c34 /gssr*100"_s, u"c341"_s, u"c321-c331"_s, u"c341/gssr1*100"_s},
      // Profit II adds lr2 to profit I, and its share is taken of lr2l.
      {u"35 利润Ⅱ"_s, u"c35"_s, u"c34+lr2"_s, u"c35 /lr2l*100"_s, {}, {}, {}},
  };
  int row = 1;
  for (const StatementLine& line : lines) addStatementLine(b, row++, line);
  const int formRows = row;

  // The unit figures: grid columns 8 label, 9 value, set off from the
  // statement by a divider in column 7.
  constexpr int label = 8;
  constexpr int value = 9;
  b.verticalLine(0, 7, formRows);
  b.heading(0, label, u"单位成本/收益"_s, 2, true);
  b.label(1, label, u"37 实际每小时成本"_s);
  b.computed(1, value, u"hourly_cost"_s, u"(nscxrygz+c30+c31+c33)/ zgs "_s, unit);
  b.label(2, label, u"37.1 工时费定额"_s);
  b.field(2, value, u"ngsde"_s);
  b.label(3, label, u"索赔G工时费定额"_s);
  b.field(3, value, u"nspgwde"_s);
  b.label(4, label, u"37.2 实际每小时工时收入"_s);
  b.computed(4, value, u"hourly_income"_s, u" gssr / zgs "_s, unit);
  b.heading(5, label, u"月营业额分析"_s, 2, true);

  // The same three unit incomes for labour, for parts, and their sums.
  const QString unitLabels[] = {u"39 每个生产性工人收入"_s, u"40 每个工位收入"_s, u"41 每辆车收入"_s};
  const QString labourFields[] = {u"mgr"_s, u"mgw"_s, u"mcl"_s};
  b.heading(6, label, u"工时收入"_s);
  b.heading(10, label, u"备件"_s);
  b.heading(14, label, u"合计"_s);
  for (int i = 0; i < 3; ++i) {
    const QString& labour = labourFields[i];
    const QString parts = labour + u"1"_s;
    b.label(7 + i, label, unitLabels[i]);
    b.field(7 + i, value, labour);
    b.label(11 + i, label, unitLabels[i]);
    b.field(11 + i, value, parts);
    b.label(15 + i, label, unitLabels[i]);
    b.computed(15 + i, value, labour + u"_total"_s, labour + u"+"_s + parts, unit);
  }

  // The working figures that the unit figures and profit II divide by lie
  // unlabelled behind a divider, beyond the form's visible width to the
  // right, reached by scrolling.
  b.verticalLine(0, value + 1, formRows);
  b.definition().blankColumns[value + 2] = 3;
  row = 1;
  for (const QString& name : {u"gssr"_s, u"gssr1"_s, u"lr2"_s, u"lr2l"_s, u"zgs"_s, u"zrs"_s})
    b.field(row++, value + 3, name);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_007() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
