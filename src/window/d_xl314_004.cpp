#include "window/d_xl314_004.h"

#include "window/repair_ratio_lines.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_004"_s);
  const QString ratio = u"###0.00"_s;

  b.columns({u"cgsh"_s, u"ngzr"_s});
  // The record keeps one fraction digit for these counts; the form shows whole numbers.
  b.columns({u"nadsb"_s, u"nadby"_s, u"nadsp"_s, u"nadybwx"_s, u"nadbj"_s, u"nadpdi"_s, u"nadcf"_s, u"nadqtbm"_s},
            {.editMask = u"####"_s, .scale = 0});
  b.columns({u"cnf"_s, u"cyf"_s, u"nljgzr"_s});
  b.displayColumn(u"rtc"_s, 2, ratio);
  b.displayColumn(u"rtcgw"_s, 2, ratio);
  b.displayColumn(u"rwxsj"_s, 2, ratio);
  b.displayColumn(u"rtcr"_s, 2, ratio);
  b.saveByKey({u"cgsh"_s, u"cnf"_s, u"cyf"_s});

  // Grid columns: 0 label, 1 count, 2 share of the total, 3 its percent sign.
  b.label(0, 0, u"10 月维修台次"_s);
  // The total leaves out the vehicles of other departments, whose share
  // line nevertheless divides by it.
  b.computed(0, 1, u"zs"_s, u" nadsb + nadby + nadsp + nadybwx + nadbj + nadpdi + nadcf "_s, u"#####"_s);

  struct CountLine {
    QString label;
    QString column;
    QString share;
  };
  const CountLine lines[] = {
      {u"10.1 首保"_s, u"nadsb"_s, u" nadsb /zs*100"_s},
      {u"10.2 保养"_s, u"nadby"_s, u" nadby  /zs*100"_s},
      {u"10.3 索赔"_s, u"nadsp"_s, u" nadsp  /zs*100"_s},
      {u"10.4 一般维修"_s, u"nadybwx"_s, u" nadybwx  /zs*100"_s},
      {u"10.5 钣金/油漆"_s, u"nadbj"_s, u" nadbj  /zs*100"_s},
      {u"10.6 其它部门车辆"_s, u"nadqtbm"_s, u" nadqtbm /zs*100"_s},
      {u"10.7 PDI"_s, u"nadpdi"_s, u" nadpdi  /zs*100"_s},
      {u"10.8 重复维修"_s, u"nadcf"_s, u" nadcf /zs*100"_s},
  };
  int row = 1;
  for (const CountLine& line : lines) {
    b.label(row, 0, line.label);
    b.field(row, 1, line.column);
    b.computed(row, 2, line.column + u"_share"_s, line.share, u"###.00"_s);
    b.percentSign(row, 3);
    ++row;
  }
  addRepairRatioLines(b, row, 0, 1);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_004() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
