#include "window/d_xl314_0046.h"

#include "window/repair_ratio_lines.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

// One block of the layout: a model group, or the other models.
struct GroupBlock {
  QString digit;            // the group's digit in the object names
  QString totalExpression;  // zs<digit>
  QString totalFormat;
  QString shareExpression;  // zs1<digit>, of the stored all-vehicle total
  QString mechanical;       // count column under "机电"
  QString body;             // count column under "钣金/油漆"
  int row;
  int column;     // first grid column of its half
  bool subLines;  // first services, maintenances and repeat repairs below
};

void addBlock(FormDefinitionBuilder& b, const GroupBlock& g) {
  const QString& i = g.digit;
  b.namedLabel(g.row, g.column, u"c1"_s + i, QString());
  b.computed(g.row, g.column + 1, u"zs"_s + i, g.totalExpression, g.totalFormat);
  b.computed(g.row, g.column + 2, u"zs1"_s + i, g.shareExpression, u"##0.00"_s);
  b.namedLabel(g.row, g.column + 3, u"c"_s + i + u"q"_s, u"%"_s);
  b.field(g.row, g.column + 4, g.mechanical);
  b.field(g.row, g.column + 5, g.body);
  if (!g.subLines) return;
  // The sub-line titles are the longer ones; they reach into the empty total
  // column, which keeps the halves narrow enough for the page.
  const QString kinds[] = {u"nsb"_s, u"nby"_s, u"ncf"_s};
  for (int line = 0; line < 3; ++line) {
    b.namedLabel(g.row + 1 + line, g.column, u"c"_s + QString::number(line + 2) + i, QString(), 2);
    b.field(g.row + 1 + line, g.column + 2, kinds[line] + i);
  }
}

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_0046"_s);
  const QString count = u"####"_s;
  const QString general = u"[general]"_s;
  const QString ratio = u"###0.00"_s;

  b.column(u"cgsh"_s);
  b.columns({u"njd1"_s, u"nbj1"_s});
  b.columns({u"nsb1"_s, u"nby1"_s, u"ncf1"_s}, {.format = count});
  b.column(u"njd2"_s);
  b.column(u"nsb2"_s, {.format = count});
  b.column(u"nbj2"_s);
  b.columns({u"nby2"_s, u"ncf2"_s}, {.format = count});
  b.columns({u"njd3"_s, u"nbj3"_s});
  b.columns({u"nsb3"_s, u"nby3"_s}, {.format = count});
  b.column(u"ncf3"_s, {.format = general});
  b.columns({u"njd4"_s, u"nbj4"_s});
  b.columns({u"nsb4"_s, u"nby4"_s, u"ncf4"_s}, {.format = general});
  b.column(u"njd"_s, {.editMask = count});
  b.columns({u"nbj"_s, u"ngzr"_s, u"njd5"_s, u"nbj5"_s});
  b.columns({u"nsb5"_s, u"nby5"_s, u"ncf5"_s}, {.format = general});
  b.columns({u"nqtjd"_s, u"nqtbj"_s});
  for (const QString& name : {u"rtc"_s, u"rtcr"_s, u"rtcgw"_s, u"rwxsj"_s}) b.displayColumn(name, 2, ratio);
  b.columns({u"cnf"_s, u"cyf"_s});
  b.saveByKey({u"cgsh"_s, u"cnf"_s, u"cyf"_s});

  // Two halves of six grid columns each (title, total, share, percent sign,
  // mechanical/electrical, body/paint), divided by a line in column 6.
  constexpr int left = 0;
  constexpr int right = 7;
  for (int half : {left, right}) {
    b.heading(0, half + 4, u"机电"_s);
    b.heading(0, half + 5, u"钣金/油漆"_s);
  }
  b.verticalLine(0, 6, 15);

  b.label(1, left, u"10 月维修台次"_s);
  b.computed(1, left + 1, u"zs"_s, u"njd+nbj"_s, u"#####"_s);
  b.field(1, left + 4, u"njd"_s);
  b.field(1, left + 5, u"nbj"_s);

  const GroupBlock blocks[] = {
      {u"1"_s, u" njd1 + nbj1 "_s, u"#####"_s, u" zs1 / zs *100"_s, u"njd1"_s, u"nbj1"_s, 2, left, true},
      {u"2"_s, u" njd2  +nbj2 "_s, general, u" zs2 / zs *100"_s, u"njd2"_s, u"nbj2"_s, 6, left, true},
      {u"3"_s, u"njd3+nbj3"_s, general, u" zs3 / zs *100"_s, u"njd3"_s, u"nbj3"_s, 10, left, true},
      {u"4"_s, u" njd4 + nbj4 "_s, general, u" zs4 / zs *100"_s, u"njd4"_s, u"nbj4"_s, 2, right, true},
      {u"5"_s, u" njd5 + nbj5 "_s, general, u" zs5 / zs *100"_s, u"njd5"_s, u"nbj5"_s, 6, right, true},
      {u"6"_s, u" nqtjd + nqtbj "_s, general, u" zs6 / zs *100"_s, u"nqtjd"_s, u"nqtbj"_s, 10, right, false},
  };
  // Shares divide by the stored all-vehicle total zs, not by the sum of the groups.
  for (const GroupBlock& block : blocks) addBlock(b, block);
  // The other-models block starts hidden; it is shown only when the station names the group.
  for (LayoutCell& cell : b.definition().layout)
    if (QStringList{u"c16"_s, u"zs6"_s, u"zs16"_s, u"c6q"_s, u"nqtjd"_s, u"nqtbj"_s}.contains(cell.name))
      cell.visible = false;
  addRepairRatioLines(b, 11, right, right + 1);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_0046() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
