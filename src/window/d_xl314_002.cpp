#include "window/d_xl314_002.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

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
  b.label(2, 0, u"01 熟练工人"_s);
  b.computed(2, 1, u"slgr1"_s, u"njdslgr+  nbjslgr"_s, heads);
  b.computed(2, 2, u"slgr"_s, u"c1+c2"_s, heads);
  b.entryField(2, 3, u"nslnl"_s);
  b.percentSign(2, 4);
  b.entryField(2, 5, u"njdslgr"_s);
  b.computed(2, 6, u"c1"_s, u" njdslgr*nslnl/100"_s, heads);
  b.entryField(2, 7, u"nbjslgr"_s);
  b.computed(2, 8, u"c2"_s, u" nbjslgr*nslnl/100"_s, heads);

  b.label(3, 0, u"02 半熟练工人"_s);
  b.computed(3, 1, u"bslgr1"_s, u" njdbslgr + nbjbslgr"_s, heads);
  b.computed(3, 2, u"bslgr"_s, u"c3+c4"_s, heads);
  b.entryField(3, 3, u"nbslnl"_s);
  b.percentSign(3, 4);
  b.entryField(3, 5, u"njdbslgr"_s);
  b.computed(3, 6, u"c3"_s, u" njdbslgr*nbslnl/100"_s, heads);
  b.entryField(3, 7, u"nbjbslgr"_s);
  b.computed(3, 8, u"c4"_s, u" nbjbslgr*nbslnl/100"_s, heads);

  b.label(4, 0, u"03 学徒工人"_s);
  b.computed(4, 1, u"xtgr1"_s, u" njdxtgr + nbjxtgr "_s, heads);
  b.computed(4, 2, u"xtgr"_s, u"c5+c6"_s, heads);
  b.entryField(4, 3, u"nxtnl"_s);
  b.percentSign(4, 4);
  b.entryField(4, 5, u"njdxtgr"_s);
  b.computed(4, 6, u"c5"_s, u" njdxtgr*nxtnl/100"_s, heads);
  b.entryField(4, 7, u"nbjxtgr"_s);
  b.computed(4, 8, u"c6"_s, u" nbjxtgr*nxtnl/100"_s, heads);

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
