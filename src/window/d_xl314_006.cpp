#include "window/d_xl314_006.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_006"_s);
  const QString share = u"##0.00"_s;
  const QString total = u"0.00"_s;

  // ngzr has no cell of its own; it is declared because the daily average divides by it.
  b.columns({u"cgsh"_s, u"ngssrc"_s, u"ngssrc1"_s, u"ngssrg"_s, u"ngssrg1"_s, u"ngssri"_s, u"ngssri1"_s, u"ngzr"_s,
             u"cnf"_s, u"cyf"_s});
  b.saveByKey({u"cgsh"_s, u"cnf"_s, u"cyf"_s});

  // Grid columns: 0 label, 1 month, 2-3 share of the month's income,
  // 4 year to date, 5-6 share of the year's income.
  b.heading(0, 1, u"总计（不含税）"_s);
  b.heading(0, 2, u"占工时收入的%"_s, 2);
  b.heading(0, 4, u"年累计（不含税）"_s);
  b.heading(0, 5, u"占年工时收入的%"_s, 2);

  struct IncomeLine {
    QString label;
    QString month;
    QString monthShare;
    QString year;
    QString yearShare;
  };
  const IncomeLine lines[] = {
      {u"22 工时收入Ｃ"_s, u"ngssrc"_s, u" ngssrc / c24 *100"_s, u"ngssrc1"_s, u" ngssrc1 / c241 *100"_s},
      {u"22.1 工时收入Ｇ"_s, u"ngssrg"_s, u" ngssrg / c24 *100"_s, u"ngssrg1"_s, u" ngssrg1 / c241 *100"_s},
      {u"23 工时收入Ｉ"_s, u"ngssri"_s, u" ngssri / c24 *100"_s, u"ngssri1"_s, u" ngssri1 / c241 *100"_s},
  };
  int row = 1;
  for (const IncomeLine& line : lines) {
    b.label(row, 0, line.label);
    b.field(row, 1, line.month);
    b.computed(row, 2, line.month + u"_share"_s, line.monthShare, share);
    b.percentSign(row, 3);
    b.field(row, 4, line.year);
    b.computed(row, 5, line.year + u"_share"_s, line.yearShare, share);
    b.percentSign(row, 6);
    ++row;
  }
  b.label(row, 0, u"24 工时收入Ｃ+Ｇ+Ｉ"_s);
  // Incomes of 60000, 10000 and 30000 make c24 100000, so the lines above show 60.00, 10.00 and
  // 30.00.
  b.computed(row, 1, u"c24"_s, u" ngssrc + ngssrg + ngssri "_s, total);
  b.computed(row, 4, u"c241"_s, u" ngssrc1 + ngssrg1+ ngssri1 "_s, total);
  ++row;
  b.label(row, 0, u"27.1 平均日工时收入"_s);
  // Uses the month total only: 100000 over an ngzr of 25 gives 4,000.00.
  b.computed(row, 1, u"pjsr"_s, u" c24 / ngzr "_s, u"##,###,###,##0.00"_s);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_006() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
