#include "insight/figure_row_kinds.h"

#include "model/filters.h"

namespace xl {

namespace {

RowColumn text(const char* caption, const char* sql) { return {QString::fromUtf8(caption), QString::fromUtf8(sql)}; }
RowColumn number(const char* caption, const char* sql) {
  return {QString::fromUtf8(caption), QString::fromUtf8(sql), RowColumn::kNumber};
}
RowColumn date(const char* caption, const char* sql) {
  return {QString::fromUtf8(caption), QString::fromUtf8(sql), RowColumn::kDate};
}

// The columns of a repair order, with those of its work item `item` and
// `dispatched` (NULL for the order itself).
std::vector<RowColumn> repairColumns(const char* item, const char* dispatched) {
  return {text("委托单号", "o.cwtdh"),  number("序号", "o.nsxh"),
          number("项目", item),         date("结算日期", "o.djsrq"),
          date("派工日期", dispatched), {QStringLiteral("类型"), orderType(QStringLiteral("o"))},
          text("状态", "o.cxlzt"),      text("车型", "o.ccxh")};
}

}  // namespace

const RowKind& repairOrderRows() {
  static const RowKind kind{repairColumns("NULL", "NULL"), QStringLiteral("o.nsxh"), QStringLiteral("台次")};
  return kind;
}

const RowKind& workItemRows() {
  static const RowKind kind{repairColumns("i.nxh", "i.dpgrq"), QStringLiteral("o.nsxh, i.nxh"), QStringLiteral("台次")};
  return kind;
}

const RowKind& salesOrderRows() {
  static const RowKind kind{
      {text("销售单号", "s.cxsdh"), date("付款日期", "s.dfkrq"), text("结算方式", "s.cjsfs"),
       text("财务结算", "s.lflbs"), text("发票号", "s.cfph"), number("金额", "s.nje"), number("税额", "s.nse")},
      QStringLiteral("s.cxsdh")};
  return kind;
}

const RowKind& salesLineRows() {
  static const RowKind kind{{text("销售单号", "s.cxsdh"), date("付款日期", "s.dfkrq"), number("行号", "l.nxh"),
                             text("备件编号", "l.cbjbh"), number("销售数量", "l.nxssl"), number("成本单价", "l.ncbdj")},
                            QStringLiteral("s.cxsdh, l.nxh")};
  return kind;
}

const RowKind& issueLineRows() {
  static const RowKind kind{{text("出库单号", "d.crcdh"), number("行号", "l.nxh"), text("备件编号", "l.cbjbh"),
                             number("出库数量", "l.nrcsl"), number("成本单价", "l.ncbdj"), text("委托单号", "o.cwtdh"),
                             number("序号", "o.nsxh"), date("结算日期", "o.djsrq")},
                            QStringLiteral("o.nsxh, d.crcdh, l.nxh")};
  return kind;
}

const RowKind& stockRows() {
  static const RowKind kind{
      {text("仓库", "k.cckbh"), text("备件编号", "k.cbjbh"), number("库存数量", "k.nkcsl"), number("单价", "k.ndj")},
      QStringLiteral("k.cckbh, k.cbjbh")};
  return kind;
}

const RowKind& stockedPartRows() {
  static const RowKind kind{{text("备件编号", "v.cbjbh")}, QStringLiteral("v.cbjbh"), QStringLiteral("种")};
  return kind;
}

const RowKind& purchaseOrderRows() {
  static const RowKind kind{
      {text("订货单号", "p.cdddh"), date("订货日期", "p.dddrq")}, QStringLiteral("p.cdddh"), QStringLiteral("次")};
  return kind;
}

}  // namespace xl
