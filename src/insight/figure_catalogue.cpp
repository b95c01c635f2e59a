#include "insight/figure_catalogue.h"

#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "insight/page_form_numbers.h"
#include "model/filters.h"
#include "model/report_codes.h"

namespace xl {

namespace {

constexpr int kNamedGroups = 5;
constexpr int kOtherModels = 6;

using Parts = std::vector<FigurePart>;

Parts operator+(Parts a, const Parts& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The counts by order type (report type 1) and their page-4 fields.
void orderTypeCounts(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  const SqlFragment settled = stationOrders(c, {}, settledOrder(c));
  const auto count = [&](const char* name, const char* label, const char* field, const SqlFragment& condition) {
    out.push_back({name, label, kCountsForm, field, {{settled, condition, {}, k.repairOrders}}});
  };
  count("ii_sb", "10.1 首保", "nadsb", firstServiceOrders());
  count("ii_by", "10.2 保养", "nadby", maintenanceOrders());
  count("ii_sp", "10.3 索赔", "nadsp", warrantyClaimOrders());
  count("ii_yb", "10.4 一般维修", "nadybwx", generalRepairOrders());
  count("ii_bj", "10.5 钣金/油漆", "nadbj", bodyPaintOrders());
  out.push_back({"ii_nx",
                 "10.6 其它部门车辆",
                 kCountsForm,
                 "nadqtbm",
                 {{internalOrderItems(c), dispatchedByEnd(c), {}, k.workItems}}});
  count("ii_pdi", "10.7 PDI", "nadpdi", preDeliveryOrders());
  count("ii_fg", "10.8 重复维修", "nadcf", repeatRepairOrders());
}

// The counts by model group (report type 0) and their page-4 fields.
void modelGroupCounts(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  const SqlFragment settled = stationOrders(c, modelJoin(), settledOrder(c));
  const SqlFragment internal = internalOrderItems(c, modelJoin());
  const auto orders = [&](int group, const SqlFragment& condition) {
    return Parts{{settled, modelGroupOrders(group) && condition, {}, k.repairOrders}};
  };
  const auto items = [&](int group) {
    return Parts{{internal, modelGroupOrders(group) && dispatchedByEnd(c), {}, k.workItems}};
  };
  Parts mechanical;
  Parts body;
  for (int i = 1; i <= kNamedGroups; ++i) {
    const QString n = QString::number(i);
    const QString group = QStringLiteral("车型组 %1 ").arg(i);
    out.push_back({"ii_jdjd[" + n + "]", group + "机电维修", kCountsForm, "njd" + n, orders(i, mechanicalOrders())});
    out.push_back({"ii_jdbj[" + n + "]", group + "钣金/油漆", kCountsForm, "nbj" + n, orders(i, bodyPaintOrders())});
    out.push_back({"ii_jdsb[" + n + "]", group + "首保次数", kCountsForm, "nsb" + n, orders(i, firstServiceOrders())});
    out.push_back({"ii_jdby[" + n + "]", group + "保养次数", kCountsForm, "nby" + n, orders(i, maintenanceOrders())});
    out.push_back({"ii_jdcf[" + n + "]", group + "重复维修", kCountsForm, "ncf" + n, orders(i, repeatRepairOrders())});
    mechanical = mechanical + orders(i, mechanicalOrders()) + items(i);
    body = body + orders(i, bodyPaintOrders());
  }
  const Parts otherMechanical = orders(kOtherModels, mechanicalOrders()) + items(kOtherModels);
  const Parts otherBody = orders(kOtherModels, bodyPaintOrders());
  out.push_back({"ii_qtjd", "10.3 其它维修 机电", kCountsForm, "nqtjd", otherMechanical});
  out.push_back({"ii_qtbj", "10.3 其它维修 钣金/油漆", kCountsForm, "nqtbj", otherBody});
  out.push_back({"ii_jd", "10 月维修台次 机电", kCountsForm, "njd", mechanical + otherMechanical});
  out.push_back({"ii_bj", "10 月维修台次 钣金/油漆", kCountsForm, "nbj", body + otherBody});
}

// The productive hours of page 5.
void productiveHours(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  const bool itemTimes = !(c.values.ii_jsff == Int(0));
  const SqlFragment settled = settledOrder(c);
  const SqlFragment rows =
      stationOrders(c, itemTimes ? itemsJoin() : QString(), settled || statusOneRule(QStringLiteral("o")));
  const std::vector<Measure> hours{{1, itemTimes ? "i.nyxsj" : "o.ndgsj"}};
  const SqlFragment otherWork = itemTimes ? otherWorkItems() : SqlFragment();
  const RowKind& kind = itemTimes ? k.workItems : k.repairOrders;
  const auto part = [&](const SqlFragment& condition) { return Parts{{rows, condition, hours, kind}}; };
  const Parts maintenance = part(settled && maintenanceOrders() && otherWork);
  const Parts generalRepair = part(settled && generalRepairOrders() && otherWork);
  const Parts bodyPaint = part(settled && bodyPaintOrders() && otherWork);
  const Parts preDelivery = part(settled && preDeliveryOrders());
  const Parts internal{{internalOrderItems(c), dispatchedByEnd(c), {{1, "i.nyxsj"}}, k.workItems}};
  out.push_back({"id_c", "15.1 生产性工时C", kHoursForm, "nscxgsc", maintenance + generalRepair + bodyPaint});
  out.push_back({"id_bygs", "15.1.1 保养工时", kHoursForm, "nscxcby", maintenance});
  out.push_back({"id_ybgs", "15.1.2 一般维修", kHoursForm, "nscxcyb", generalRepair});
  out.push_back({"id_bjgs", "15.1.3 钣金/油漆", kHoursForm, "nscxcbj", bodyPaint});
  out.push_back({"id_g", "15.2 生产性工时G", kHoursForm, "nscxgsg", part(warrantyHours(itemTimes))});
  out.push_back({"id_i", "15.3 生产性工时I", kHoursForm, "nscxgsi", internal + preDelivery});
  out.push_back({"id_nxgs", "15.3.1 其它部门车辆", kHoursForm, "nqtbmcl", internal});
  out.push_back({"id_pdigs", "15.3.2 PDI工时", kHoursForm, "npdi", preDelivery});
}

// The labour income C and G of page 6: the labour charge net of its tax
// where the tax-inclusive labour flag is set, warranty labour of status-1
// orders, on flagged orders of other types divided by the labour tax rate.
void labourIncome(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  const SqlFragment settled = settledOrder(c);
  const SqlFragment statusOne = statusOneRule(QStringLiteral("o"));
  const SqlFragment rows = stationOrders(c, {}, settled || statusOne);
  const bool taxExcluded = c.values.ii_xc == Int(0);
  std::vector<Measure> charge{{1, "o.nyhhgsf"}, {1, "o.nbgf"}, {1, "o.nsgf"}};
  if (!taxExcluded) charge.push_back({-1, "o.ngfse"});
  out.push_back({"id_gssrc",
                 "22 工时收入Ｃ",
                 kLabourForm,
                 "ngssrc",
                 {{rows, customerLabourOrders(settled), charge, k.repairOrders}}});
  if (taxExcluded) {
    out.push_back({"id_gssrg",
                   "22.1 工时收入Ｇ",
                   kLabourForm,
                   "ngssrg",
                   {{rows, statusOne && (warrantyOrders() || flaggedOrders()), {{1, "o.nspgf"}}, k.repairOrders}}});
  } else {
    out.push_back({"id_gssrg",
                   "22.1 工时收入Ｇ",
                   kLabourForm,
                   "ngssrg",
                   {{rows, statusOne && warrantyOrders(), {{1, "o.nspgf"}, {-1, "o.ngfse"}}, k.repairOrders},
                    {rows,
                     statusOne && flaggedOtherOrders(),
                     {{1, rateDivision(QStringLiteral("o.nspgf"), c.values.ii_gfsl)}},
                     k.repairOrders}}});
  }
}

// The parts retail revenue of page 8: the settled sales orders' amounts
// less their tax.
void partsRetailRevenue(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  out.push_back({"id_bjlse",
                 "43.1 备件零售额",
                 kPartsForm,
                 "nbjxssr",
                 {{settledSalesOrders(c), {}, {{1, salesAmount()}, {-1, salesTax()}}, k.salesOrders}}});
}

// The repair parts revenue of page 8: the order totals after the labour
// charge and the tax of the customer orders, the warranty parts charge.
void repairPartsRevenue(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  const SqlFragment rows = stationOrders(c, {}, settledOrder(c));
  const SqlFragment tax(c.values.ii_xc == Int(0) ? "o.nse" : "o.nclse");
  const std::vector<Measure> customer{{1, "o.nhj"}, {-1, "o.nyhhgsf"}, {-1, "o.nbgf"}, {-1, "o.nsgf"}, {-1, tax}};
  const auto part = [&](const SqlFragment& condition, std::vector<Measure> measures) {
    return FigurePart{rows, condition, std::move(measures), k.repairOrders};
  };
  const Parts maintenance{part(maintenanceOrders(), customer)};
  const Parts generalRepair{part(generalRepairOrders(), customer)};
  const Parts bodyPaint{part(bodyPaintOrders(), customer)};
  const Parts warranty =
      c.values.ii_xj == Int(0)
          ? Parts{part(warrantyOrders(), {{1, "o.nsplf"}}), part(flaggedOtherOrders(), {{1, "o.nsplf"}})}
          : Parts{part(warrantyOrders(), {{1, "o.nsplf"}, {-1, "o.nclse"}}),
                  part(flaggedOtherOrders(), {{1, rateDivision(QStringLiteral("o.nsplf"), c.host.gi_sl)}})};
  out.push_back(
      {"id_wxbj", "43.2 维修备件收入", kPartsForm, "nbjwxsr", maintenance + generalRepair + bodyPaint + warranty});
  out.push_back({"id_bjby", "43.2.1 常规保养备件收入", kPartsForm, "nbjcgby", maintenance});
  out.push_back({"id_spbj", "43.2.2 索赔备件收入", kPartsForm, "nspbj", warranty});
  out.push_back({"id_ybbj", "43.2.3 一般维修备件收入", kPartsForm, "nybwx", generalRepair});
  out.push_back({"id_bjbj", "43.2.4 钣金/油漆备件收入", kPartsForm, "nbjyq", bodyPaint});
}

// The parts costs, the stock and the purchase orders of page 8.
void partsCostsAndStock(const ReportContext& c, const RowKinds& k, std::vector<GeneratedFigure>& out) {
  out.push_back({"id_bjcgcb",
                 "43.3 备件零售成本",
                 kPartsForm,
                 "nbjxscb",
                 {{settledSalesOrders(c, salesLinesJoin()), {}, {{1, soldPartsCost()}}, k.salesLines}}});
  out.push_back({"id_wxcgcb",
                 "43.4 备件维修成本",
                 kPartsForm,
                 "nbjwxcb",
                 {{stationOrders(c, issueLinesJoin(), settledOrder(c)), {}, {{1, issuedPartsCost()}}, k.issueLines}}});
  out.push_back(
      {"id_bjkcje", "48 备件库存金额", kPartsForm, "nbjkcje", {{stationStock(c), {}, {{1, stockValue()}}, k.stock}}});
  out.push_back({"id_kcpz", "49 备件库存品种", kPartsForm, "nkcpz", {{stockedPartNumbers(c), {}, {}, k.stockedParts}}});
  out.push_back(
      {"id_dhcs", "50 备件订货次数", kPartsForm, "ndhcs", {{periodPurchaseOrders(c), {}, {}, k.purchaseOrders}}});
}

}  // namespace

Decimal FigurePart::combined(const std::vector<Decimal>& sums) const {
  Q_ASSERT(sums.size() == std::max<size_t>(measures.size(), 1));
  if (measures.empty()) return sums.front();
  Decimal value = 0;
  for (size_t k = 0; k < measures.size(); ++k) value = measures[k].sign > 0 ? value + sums[k] : value - sums[k];
  return value;
}

std::vector<GeneratedFigure> generatedFigures(const ReportContext& context, const RowKinds& kinds) {
  std::vector<GeneratedFigure> figures;
  if (context.values.ii_bs == Int(kReportTypeByOrderType))
    orderTypeCounts(context, kinds, figures);
  else if (context.values.ii_bs == Int(kReportTypePerModelGroup))
    modelGroupCounts(context, kinds, figures);
  productiveHours(context, kinds, figures);
  labourIncome(context, kinds, figures);
  partsRetailRevenue(context, kinds, figures);
  repairPartsRevenue(context, kinds, figures);
  partsCostsAndStock(context, kinds, figures);
  return figures;
}

const GeneratedFigure* findFigure(const std::vector<GeneratedFigure>& figures, const QString& name) {
  for (const GeneratedFigure& figure : figures)
    if (figure.name == name) return &figure;
  return nullptr;
}

const GeneratedFigure* findFigure(const std::vector<GeneratedFigure>& figures, int form, const QString& field) {
  for (const GeneratedFigure& figure : figures)
    if (figure.form == form && figure.field == field) return &figure;
  return nullptr;
}

}  // namespace xl
