#include "window/d_xl314_002.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

// A line of the staff grid by skill: its total and effective heads, the
// ability percent typed in, and the mechanical and the body/paint heads
// typed in with their effective heads; the computed fields' names and
// expressions as the form states them.
struct StaffLine {
  int row;
  QString label;
  QString total, totalExpression, effective, effectiveExpression;
  QString ability;
  QString mechanical, mechanicalEffective, mechanicalExpression;
  QString body, bodyEffective, bodyExpression;
};
const StaffLine kStaffLines[] = {
    {2, u"01 熟练工人"_s, u"slgr1"_s, u"njdslgr+  nbjslgr"_s, u"slgr"_s, u"c1+c2"_s, u"nslnl"_s, u"njdslgr"_s, u"c1"_s,
     u" njdslgr*nslnl/100"_s, u"nbjslgr"_s, u"c2"_s, u" nbjslgr*nslnl/100"_s},
    {3, u"02 半熟练工人"_s, u"bslgr1"_s, u" njdbslgr + nbjbslgr"_s, u"bslgr"_s, u"c3+c4"_s, u"nbslnl"_s, u"njdbslgr"_s,
     u"c3"_s, u" njdbslgr*nbslnl/100"_s, u"nbjbslgr"_s, u"c4"_s, u" nbjbslgr*nbslnl/100"_s},
    {4, u"03 学徒工人"_s, u"xtgr1"_s, u" njdxtgr + nbjxtgr "_s, u"xtgr"_s, u"c5+c6"_s, u"nxtnl"_s, u"njdxtgr"_s,
     u"c5"_s, u" njdxtgr*nxtnl/100"_s, u"nbjxtgr"_s, u"c6"_s, u" nbjxtgr*nxtnl/100"_s},
};

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onStationProfile(u"d_xl314_002"_s);
  const QString headCount = u"####.0"_s;
  const QString wholeCount = u"###"_s;
  const QString heads = u"######.0"_s;

  b.column(u"lbs"_s, {.codeTable = u"lbs"_s});
  b.columns({u"njdslgr"_s, u"nbjslgr"_s}, {.editMask = headCount});
  b.column(u"nslnl"_s, {.editMask = wholeCount});
  b.columns({u"njdbslgr"_s, u"nbjbslgr"_s}, {.editMask = headCount});
  b.column(u"nbslnl"_s, {.editMask = wholeCount});
  b.columns({u"njdxtgr"_s, u"nbjxtgr"_s}, {.editMask = headCount});
  b.columns({u"nxtnl"_s, u"nfscxry"_s, u"nywjd"_s}, {.editMask = wholeCount});
  b.column(u"cgsh"_s);
  b.displayColumn(u"mrjd"_s, 2);
  b.saveByKey({u"cgsh"_s});
  b.codeTable(u"lbs"_s, {{u"0"_s, u"Kestra"_s}, {u"1"_s, u"Velmo"_s}});

  // Grid columns: 0 line label, 1 total heads, 2 total effective heads,
  // 3-4 ability and its percent sign, 5-6 mechanical heads and effective,
  // 7-8 body/paint heads and effective.
  b.label(0, 0, u"月报类型"_s);
  b.field(0, 1, u"lbs"_s, 2);

  b.heading(1, 1, u"总人数"_s);
  b.heading(1, 2, u"总有效人数 "_s);
  b.heading(1, 3, u"维修能力"_s, 2);
  b.heading(1, 5, u"机电维修"_s);
  b.heading(1, 6, u"有效人数 "_s);
  b.heading(1, 7, u"钣金/油漆"_s);
  b.heading(1, 8, u"有效人数 "_s);

  // Staff correct the profile here after a fresh generation, before saving:
  // when the window makes this form editable, its head counts and ability
  // percents take typed entry in layout order. The report type is not typed:
  // it is read when the window opens and decides how the month is counted.
  for (const StaffLine& line : kStaffLines) {
    b.label(line.row, 0, line.label);
    b.computed(line.row, 1, line.total, line.totalExpression, heads);
    b.computed(line.row, 2, line.effective, line.effectiveExpression, heads);
    b.entryField(line.row, 3, line.ability);
    b.percentSign(line.row, 4);
    b.entryField(line.row, 5, line.mechanical);
    b.computed(line.row, 6, line.mechanicalEffective, line.mechanicalExpression, heads);
    b.entryField(line.row, 7, line.body);
    b.computed(line.row, 8, line.bodyEffective, line.bodyExpression, heads);
  }

  b.label(5, 0, u"04 生产性人员"_s);
  b.computed(5, 1, u"scxgr1"_s, u" bslgr1 + xtgr1 + slgr1 "_s, heads);
  b.computed(5, 2, u"scxgr"_s, u" xtgr  +bslgr+  slgr "_s, heads);
  b.computed(5, 5, u"jd_total"_s, u" njdslgr + njdbslgr + njdxtgr "_s, heads);
  b.computed(5, 6, u"jd_effective"_s, u"c1+c3+c5"_s, heads);
  b.computed(5, 7, u"bj_total"_s, u" nbjslgr + nbjbslgr +  nbjxtgr "_s, heads);
  b.computed(5, 8, u"bj_effective"_s, u"c2+c4+c6"_s, heads);

  b.label(6, 0, u"05 非生产性人员"_s);
  b.entryField(6, 1, u"nfscxry"_s);
  b.computed(6, 2, u"fscxgr"_s, u" nfscxry "_s, u"######"_s);
  b.label(6, 3, u"05.1 业务接待"_s, 2);
  b.entryField(6, 5, u"nywjd"_s);
  b.label(6, 6, u"每日接待能力"_s);
  b.field(6, 7, u"mrjd"_s);

  b.label(7, 0, u"06 服务站总人数"_s);
  b.computed(7, 1, u"zrs"_s, u"scxgr1+ nfscxry "_s, heads);
  b.computed(7, 2, u"zyxrs"_s, u"scxgr+fscxgr"_s, heads);

  b.label(8, 0, u"07 比例"_s);
  b.label(8, 1, u"生产性人员"_s);
  b.computed(8, 2, u"scxbl"_s, u"scxgr/zyxrs*100"_s, u"##0.00"_s);
  b.percentSign(8, 3);
  b.label(9, 1, u"非生产性人员"_s);
  b.computed(9, 2, u"fscxbl"_s, u"fscxgr/zyxrs*100"_s, u"##0.00"_s);
  b.percentSign(9, 3);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_002() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
