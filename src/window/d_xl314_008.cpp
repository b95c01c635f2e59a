#include "window/d_xl314_008.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_008"_s);
  const QString money = u"##,###,###,##0.00"_s;
  const QString margin = u"##0.00"_s;

  b.columns({u"cgsh"_s, u"cnf"_s, u"cyf"_s});
  b.columns({u"nbjxssr"_s, u"nbjwxsr"_s, u"nbjcgby"_s, u"nspbj"_s, u"nybwx"_s, u"nbjyq"_s, u"nbjxssr1"_s, u"nbjwxsr1"_s,
             u"nbjxscb"_s, u"nbjwxcb"_s, u"nbjxscb1"_s, u"nbjwxcb1"_s, u"nqtsr"_s, u"nqtsr1"_s, u"nbjkcje"_s,
             u"nkcpz"_s, u"ndhcs"_s},
            {.format = money});
  b.displayColumn(u"gzr"_s, 2);
  b.displayColumn(u"gssr"_s, 2);
  b.saveByKey({u"cgsh"_s, u"cnf"_s, u"cyf"_s});

  // Grid columns: 0 label, 1 month, 2 year to date, 3 margin caption,
  // 4-5 margin and its percent sign.
  constexpr int month = 1;
  constexpr int year = 2;
  b.heading(0, year, u"年累计"_s);
  b.heading(0, 4, u"利润率"_s, 2);

  // A line with its month figure and, where there is one, its year figure.
  const auto figureLine = [&](int row, const QString& text, const QString& monthColumn, const QString& yearColumn) {
    b.label(row, 0, text);
    b.field(row, month, monthColumn);
    if (!yearColumn.isEmpty()) b.field(row, year, yearColumn);
  };
  // A margin on the right: caption, value and percent sign.
  const auto marginCell = [&](int row, const QString& caption, const QString& name, const QString& expression,
                              const QString& format) {
    b.label(row, 3, caption);
    b.computed(row, 4, name, expression, format);
    b.percentSign(row, 5);
  };

  b.label(1, 0, u"42 平均每日备件营业额"_s);
  b.computed(1, month, u"daily_parts_income"_s, u"c43/gzr"_s, money);
  b.label(2, 0, u"43 备件总收入"_s);
  b.computed(2, month, u"c43"_s, u" nbjxssr + nbjwxsr "_s, money);
  b.computed(2, year, u"c43_year"_s, u" nbjxssr1 + nbjwxsr1 "_s, u"0.00"_s);
  figureLine(3, u"43.1 备件零售额"_s, u"nbjxssr"_s, u"nbjxssr1"_s);
  figureLine(4, u"43.2 维修备件收入"_s, u"nbjwxsr"_s, u"nbjwxsr1"_s);
  figureLine(5, u"43.2.1 常规保养备件收入"_s, u"nbjcgby"_s, {});
  figureLine(6, u"43.2.2 索赔备件收入"_s, u"nspbj"_s, {});
  figureLine(7, u"43.2.3 一般维修备件收入"_s, u"nybwx"_s, {});
  figureLine(8, u"43.2.4 钣金/油漆备件收入"_s, u"nbjyq"_s, {});
  figureLine(9, u"43.3 备件零售成本"_s, u"nbjxscb"_s, u"nbjxscb1"_s);
  figureLine(10, u"43.4 备件维修成本"_s, u"nbjwxcb"_s, u"nbjwxcb1"_s);

  b.label(11, 0, u"44 备件利润"_s);
  b.computed(11, month, u"c44"_s, u"c441+c442"_s, money);
  marginCell(11, u"备件"_s, u"c44_margin"_s, u"c44/c43 *100"_s, margin);
  b.label(12, 0, u"44.1 备件零售利润"_s);
  b.computed(12, month, u"c441"_s, u" nbjxssr - nbjxscb "_s, money);
  marginCell(12, u"备件零售"_s, u"c441_margin"_s, u"c441/ nbjxssr *100"_s, margin);
  b.label(13, 0, u"44.2 维修备件利润"_s);
  b.computed(13, month, u"c442"_s, u" nbjwxsr- nbjwxcb "_s, money);
  marginCell(13, u"维修备件"_s, u"c442_margin"_s, u"c442/ nbjwxsr *100"_s, margin);

  figureLine(14, u"46 其它收入"_s, u"nqtsr"_s, u"nqtsr1"_s);
  b.label(15, 0, u"47 月营业额"_s);
  b.computed(15, month, u"c47"_s, u" gssr + c43 + nqtsr "_s, money);
  // A plain fraction (0.45, not 45) in the money format.
  b.label(16, 0, u"47.1 工时收入比例"_s);
  b.computed(16, month, u"labour_income_ratio"_s, u"gssr/c47"_s, money);
  figureLine(17, u"48 备件库存金额"_s, u"nbjkcje"_s, {});
  // The month's parts income times 12 over the stock value: not a percentage,
  // although a percent sign follows it, and shown in the money format.
  marginCell(17, u"48.1 备件周转指数"_s, u"turnover_index"_s, u"c43/nbjkcje*12"_s, money);
  figureLine(18, u"49 备件库存品种"_s, u"nkcpz"_s, {});
  figureLine(19, u"50 备件订货次数"_s, u"ndhcs"_s, {});
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_008() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
