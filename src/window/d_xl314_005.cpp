/*
 * Builds, once per run, the form that sets a month's and a year's hours against the attendance
 * hours. The stored columns are declared first, then placed row by row, with computed cells
 * between them whose expressions refer to columns and to other computed cells by name. The figures
 * build on each other: zgs sums the productive hours, c19 adds the non-productive ones, and c21
 * adds absence; the year runs in parallel as zgs1 and n19. Renaming a computed cell therefore
 * means changing every expression that uses it.
 */
#include "window/d_xl314_005.h"

#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_005"_s);
  const QString hours = u"#######.0"_s;
  const QString share = u"##0.00"_s;
  const QString wideShare = u"###0.00"_s;
  const QString total = u"0.0"_s;

  b.columns({u"cgsh"_s, u"cnf"_s, u"cyf"_s, u"nscxgsc"_s, u"nscxgsg"_s, u"nscxgsi"_s, u"nscxgsc1"_s});
  b.columns({u"nscxcby"_s, u"nscxcyb"_s, u"nscxcbj"_s}, {.editMask = hours});
  b.columns({u"nscxgsg1"_s, u"nscxgsi1"_s});
  b.columns({u"nqtbmcl"_s, u"nfscxwgs"_s, u"npdi"_s}, {.editMask = hours});
  b.column(u"nfscxwgs1"_s);
  b.column(u"nqqxs"_s, {.editMask = hours});
  b.column(u"nqqxs1"_s);
  b.displayColumn(u"ldxl"_s, 2, wideShare);
  b.displayColumn(u"ldgxl"_s, 2, wideShare);
  b.saveByKey({u"cgsh"_s, u"cnf"_s, u"cyf"_s});
  // Only the six entry fields stand out in white.
  b.definition().greyFieldsExceptEntry = true;

  // Grid columns: 0 label, 1 month hours, 2 its percent sign, 3-4 share of
  // the attendance hours, 5 year hours, 6 its percent sign, 7-8 share of the
  // year's attendance hours.
  b.heading(0, 1, u"月小时"_s);
  b.heading(0, 3, u"占出勤小时的%"_s, 2);
  b.heading(0, 5, u"年小时"_s);
  b.heading(0, 7, u"占年出勤小时的%"_s, 2);

  // A line with its month and year figures and their shares.
  const auto shareLine = [&](int row, const QString& text, const QString& month, bool monthEntry,
                             const QString& monthShare, const QString& year, const QString& yearShare,
                             const QString& yearShareFormat) {
    b.label(row, 0, text);
    if (monthEntry)
      b.entryField(row, 1, month);
    else
      b.field(row, 1, month);
    // Deriving the name from the column keeps the month and year share cells apart, e.g.
    // nscxgsc_share and nscxgsc1_share.
    b.computed(row, 3, month + u"_share"_s, monthShare, share);
    b.percentSign(row, 4);
    b.field(row, 5, year);
    b.computed(row, 7, year + u"_share"_s, yearShare, yearShareFormat);
    b.percentSign(row, 8);
  };
  // A breakdown line: the month's part, typed in.
  const auto entryLine = [&](int row, const QString& text, const QString& column) {
    b.label(row, 0, text);
    b.entryField(row, 1, column);
  };

  shareLine(1, u"15.1 生产性工时C"_s, u"nscxgsc"_s, false, u" nscxgsc /c19*100"_s, u"nscxgsc1"_s,
            u" nscxgsc1 /n19*100"_s, share);
  entryLine(2, u"15.1.1 保养工时"_s, u"nscxcby"_s);
  entryLine(3, u"15.1.2 一般维修"_s, u"nscxcyb"_s);
  entryLine(4, u"15.1.3 钣金/油漆"_s, u"nscxcbj"_s);
  shareLine(5, u"15.2 生产性工时G"_s, u"nscxgsg"_s, true, u" nscxgsg /c19*100"_s, u"nscxgsg1"_s,
            u" nscxgsg1 /n19*100"_s, share);
  shareLine(6, u"15.3 生产性工时I"_s, u"nscxgsi"_s, false, u" nscxgsi/c19*100"_s, u"nscxgsi1"_s, u" nscxgsi1/n19*100"_s,
            share);
  entryLine(7, u"15.3.1 其它部门车辆"_s, u"nqtbmcl"_s);
  entryLine(8, u"15.3.2 PDI工时"_s, u"npdi"_s);

  b.label(9, 0, u"17 生产性C+G+I工时"_s);
  b.computed(9, 1, u"zgs"_s, u" nscxgsc + nscxgsg + nscxgsi "_s, total);
  b.computed(9, 5, u"zgs1"_s, u" nscxgsc1 + nscxgsg1 + nscxgsi1"_s, total);

  b.label(10, 0, u"17.1 劳动生产率%"_s);
  b.computed(10, 3, u"zgs_share"_s, u"zgs/c19*100"_s, share);
  b.percentSign(10, 4);
  b.computed(10, 7, u"zgs1_share"_s, u"zgs1/n19*100"_s, wideShare);
  b.percentSign(10, 8);

  shareLine(11, u"18 非生产性W工时"_s, u"nfscxwgs"_s, false, u" nfscxwgs /c19*100"_s, u"nfscxwgs1"_s,
            u" nfscxwgs1 /n19*100"_s, wideShare);

  b.label(12, 0, u"19 出勤小时"_s);
  b.computed(12, 1, u"c19"_s, u" nfscxwgs +  zgs "_s, total);
  b.computed(12, 5, u"n19"_s, u" nfscxwgs1 +  zgs1"_s, total);

  b.label(13, 0, u"20 缺勤小时"_s);
  b.field(13, 1, u"nqqxs"_s);
  b.field(13, 5, u"nqqxs1"_s);

  b.label(14, 0, u"21 支付工资时间"_s);
  b.computed(14, 1, u"c21"_s, u" c19 + nqqxs "_s, total);

  b.label(15, 0, u"21.1 劳动效率C,I%"_s);
  b.field(15, 1, u"ldxl"_s);
  b.percentSign(15, 2);
  b.label(15, 3, u"劳动效率G%"_s, 2);
  b.field(15, 5, u"ldgxl"_s);
  b.percentSign(15, 6);

  b.label(16, 0, u"21.2 出勤率"_s);
  // Month only: c19 of 1250 and absence of 50 give c21 of 1300, hence 96.15.
  b.computed(16, 1, u"attendance_rate"_s, u"(  c19 /c21)*100"_s, wideShare);
  b.percentSign(16, 2);
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_005() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
