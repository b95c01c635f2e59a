#include "generation/figure_declarations.h"

#include "generation/page_form_numbers.h"
#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "model/filters.h"

namespace xl {

namespace {

using Table = FigureTable;

FigureDeclaration figure(const char* name, const char* label, int form, const char* field, DeclaredPart part) {
  return {{QString::fromLatin1(name), QString::fromUtf8(label), form, QString::fromLatin1(field)}, {std::move(part)}};
}

}  // namespace

OrderTypeCountFigures orderTypeCountFigures(const ReportContext& c) {
  const SqlFragment settled = settledOrder(c);
  const auto count = [&](const char* name, const char* label, const char* field, const SqlFragment& orders) {
    return figure(name, label, kCountsForm, field, {Table::Orders, {settled, orders}});
  };
  return {
      count("ii_sb", "10.1 首保", "nadsb", firstServiceOrders()),
      count("ii_by", "10.2 保养", "nadby", maintenanceOrders()),
      count("ii_sp", "10.3 索赔", "nadsp", warrantyClaimOrders()),
      count("ii_yb", "10.4 一般维修", "nadybwx", generalRepairOrders()),
      count("ii_bj", "10.5 钣金/油漆", "nadbj", bodyPaintOrders()),
      // Vehicles of other departments: one per work item dispatched by the end.
      figure("ii_nx", "10.6 其它部门车辆", kCountsForm, "nadqtbm", {Table::InternalItems, dispatchedByEnd(c)}),
      count("ii_pdi", "10.7 PDI", "nadpdi", preDeliveryOrders()),
      count("ii_fg", "10.8 重复维修", "nadcf", repeatRepairOrders()),
  };
}

ModelGroupCountFigures modelGroupCountFigures(const ReportContext& c) {
  const SqlFragment settled = settledOrder(c);
  ModelGroupCountFigures f;
  const auto count = [&](const QString& name, const QString& label, const QString& field, int group,
                         const SqlFragment& orders) {
    return FigureDeclaration{{name, label, kCountsForm, field},
                             {{Table::Orders, {settled, modelGroupOrders(group), orders}}}};
  };
  for (int i = 1; i <= kNamedModelGroups; ++i) {
    const QString n = QString::number(i);
    const QString group = QStringLiteral("车型组 %1 ").arg(i);
    const auto name = [&](const char* array) { return QLatin1String(array) + QLatin1Char('[') + n + QLatin1Char(']'); };
    const auto field = [&](const char* prefix) { return QLatin1String(prefix) + n; };
    f.mechanical.push_back(count(name("ii_jdjd"), group + "机电维修", field("njd"), i, mechanicalOrders()));
    f.bodyPaint.push_back(count(name("ii_jdbj"), group + "钣金/油漆", field("nbj"), i, bodyPaintOrders()));
    f.firstService.push_back(count(name("ii_jdsb"), group + "首保次数", field("nsb"), i, firstServiceOrders()));
    f.maintenance.push_back(count(name("ii_jdby"), group + "保养次数", field("nby"), i, maintenanceOrders()));
    f.repeatRepair.push_back(count(name("ii_jdcf"), group + "重复维修", field("ncf"), i, repeatRepairOrders()));
  }
  // The internal items by group have no field of their own: they are parts
  // of the mechanical totals.
  for (int i = 1; i <= kOtherModels; ++i)
    f.internalItems.push_back({{QStringLiteral("ii_nxtc[%1]").arg(i), {}, 0, {}},
                               {{Table::InternalItems, {modelGroupOrders(i), dispatchedByEnd(c)}}}});
  f.otherMechanicalOrders = count(QStringLiteral("ii_qtjd"), QStringLiteral("10.3 其它维修 机电"),
                                  QStringLiteral("nqtjd"), kOtherModels, mechanicalOrders());
  f.ii_qtbj = count(QStringLiteral("ii_qtbj"), QStringLiteral("10.3 其它维修 钣金/油漆"), QStringLiteral("nqtbj"),
                    kOtherModels, bodyPaintOrders());
  f.ii_qtjd = sumOf(f.otherMechanicalOrders.name, f.otherMechanicalOrders.label, kCountsForm,
                    f.otherMechanicalOrders.field, {&f.otherMechanicalOrders, &f.internalItems.back()});
  std::vector<const FigureDeclaration*> mechanical, bodyPaint;
  for (int g = 0; g < kNamedModelGroups; ++g) {
    mechanical.insert(mechanical.end(), {&f.mechanical[g], &f.internalItems[g]});
    bodyPaint.push_back(&f.bodyPaint[g]);
  }
  mechanical.push_back(&f.ii_qtjd);
  bodyPaint.push_back(&f.ii_qtbj);
  f.ii_jd = sumOf(QStringLiteral("ii_jd"), QStringLiteral("10 月维修台次 机电"), kCountsForm, QStringLiteral("njd"),
                  mechanical);
  f.ii_bj = sumOf(QStringLiteral("ii_bj"), QStringLiteral("10 月维修台次 钣金/油漆"), kCountsForm,
                  QStringLiteral("nbj"), bodyPaint);
  return f;
}

// Repair-time method 0 takes the labour hours of each order (ndgsj); any
// other method, NULL included, the working time booked on the work items
// (nyxsj), where the item's nature decides whether it is warranty work. A
// NULL nature is neither warranty nor other work. Hours on vehicles of
// other departments always come from the work items.
ProductiveHourFigures productiveHourFigures(const ReportContext& c) {
  const SqlFragment settled = settledOrder(c);
  const bool itemTimes = !(c.values.ii_jsff == Int(0));
  // A part of the hours: the orders' hours, or the hours of their items
  // that meet `items`.
  const auto part = [&](const AllOf& items, const AllOf& orders) {
    return itemTimes ? DeclaredPart{Table::OrderItems, items, orders, {{1, "i.nyxsj"}}}
                     : DeclaredPart{Table::Orders, orders, {}, {{1, "o.ndgsj"}}};
  };
  const auto hours = [](const char* name, const char* label, const char* field, std::vector<DeclaredPart> parts) {
    return FigureDeclaration{
        {QString::fromLatin1(name), QString::fromUtf8(label), kHoursForm, QString::fromLatin1(field)},
        std::move(parts)};
  };
  const SqlFragment otherWork = otherWorkItems();
  ProductiveHourFigures f;
  f.id_bygs = hours("id_bygs", "15.1.1 保养工时", "nscxcby", {part(otherWork, {settled, maintenanceOrders()})});
  f.id_ybgs = hours("id_ybgs", "15.1.2 一般维修", "nscxcyb", {part(otherWork, {settled, generalRepairOrders()})});
  f.id_bjgs = hours("id_bjgs", "15.1.3 钣金/油漆", "nscxcbj", {part(otherWork, {settled, bodyPaintOrders()})});
  // Warranty hours: the "0-" and "1-" orders whole and, with item times,
  // the warranty items of the other orders.
  std::vector<DeclaredPart> warranty{part({}, warrantyHourOrders())};
  if (itemTimes) warranty.push_back(part(warrantyWorkItems(), warrantyItemOrders()));
  f.id_g = hours("id_g", "15.2 生产性工时G", "nscxgsg", std::move(warranty));
  f.id_pdigs = hours("id_pdigs", "15.3.2 PDI工时", "npdi", {part({}, {settled, preDeliveryOrders()})});
  f.id_nxgs = hours("id_nxgs", "15.3.1 其它部门车辆", "nqtbmcl",
                    {{Table::InternalItems, dispatchedByEnd(c), {}, {{1, "i.nyxsj"}}}});
  f.id_c = sumOf(QStringLiteral("id_c"), QStringLiteral("15.1 生产性工时C"), kHoursForm, QStringLiteral("nscxgsc"),
                 {&f.id_bygs, &f.id_ybgs, &f.id_bjgs});
  f.id_i = sumOf(QStringLiteral("id_i"), QStringLiteral("15.3 生产性工时I"), kHoursForm, QStringLiteral("nscxgsi"),
                 {&f.id_nxgs, &f.id_pdigs});
  return f;
}

// With the tax-inclusive labour flag 0 the amounts are taken as they are;
// otherwise the labour tax is taken off, and warranty labour on flagged
// orders of other types is divided by the labour tax rate. Warranty labour
// takes status-1 orders only, whatever the finance flag.
LabourIncomeFigures labourIncomeFigures(const ReportContext& c) {
  const SqlFragment statusOne = statusOneRule(QStringLiteral("o"));
  const SqlFragment customer = customerLabourOrders(settledOrder(c));
  const bool taxExcluded = c.values.ii_xc == Int(0);
  std::vector<SignedMeasure> charge{{1, "o.nyhhgsf"}, {1, "o.nbgf"}, {1, "o.nsgf"}};
  if (!taxExcluded) charge.push_back({-1, "o.ngfse"});
  LabourIncomeFigures f{
      figure("id_gssrc", "22 工时收入Ｃ", kLabourForm, "ngssrc", {Table::Orders, customer, {}, charge}), {}};
  if (taxExcluded) {
    f.id_gssrg = figure("id_gssrg", "22.1 工时收入Ｇ", kLabourForm, "ngssrg",
                        {Table::Orders, {statusOne, warrantyOrders() || flaggedOrders()}, {}, {{1, "o.nspgf"}}});
  } else {
    f.id_gssrg = figure("id_gssrg", "22.1 工时收入Ｇ", kLabourForm, "ngssrg",
                        {Table::Orders, {statusOne, warrantyOrders()}, {}, {{1, "o.nspgf"}, {-1, "o.ngfse"}}});
    f.id_gssrg.parts.push_back({Table::Orders,
                                {statusOne, flaggedOtherOrders()},
                                {},
                                {{1, rateDivision(QStringLiteral("o.nspgf"), c.values.ii_gfsl)}}});
  }
  return f;
}

// Repair parts revenue, net of tax, of the settled orders. Customer orders:
// what remains of the order totals after the labour charge and the tax,
// nse with the tax-inclusive labour flag 0, nclse otherwise. Warranty
// orders: the warranty parts charge, net of tax as the tax-inclusive parts
// flag requires; on flagged orders of the other types divided by the
// host's tax rate.
RepairPartsRevenueFigures repairPartsRevenueFigures(const ReportContext& c) {
  const SqlFragment settled = settledOrder(c);
  const SqlFragment tax(c.values.ii_xc == Int(0) ? "o.nse" : "o.nclse");
  const std::vector<SignedMeasure> customer{{1, "o.nhj"}, {-1, "o.nyhhgsf"}, {-1, "o.nbgf"}, {-1, "o.nsgf"}, {-1, tax}};
  const auto part = [&](const SqlFragment& orders, std::vector<SignedMeasure> measures) {
    return DeclaredPart{Table::Orders, {settled, orders}, {}, std::move(measures)};
  };
  RepairPartsRevenueFigures f;
  f.id_bjby = figure("id_bjby", "43.2.1 常规保养备件收入", kPartsForm, "nbjcgby", part(maintenanceOrders(), customer));
  f.id_ybbj = figure("id_ybbj", "43.2.3 一般维修备件收入", kPartsForm, "nybwx", part(generalRepairOrders(), customer));
  f.id_bjbj = figure("id_bjbj", "43.2.4 钣金/油漆备件收入", kPartsForm, "nbjyq", part(bodyPaintOrders(), customer));
  if (c.values.ii_xj == Int(0)) {
    f.id_spbj = figure("id_spbj", "43.2.2 索赔备件收入", kPartsForm, "nspbj", part(warrantyOrders(), {{1, "o.nsplf"}}));
    f.id_spbj.parts.push_back(part(flaggedOtherOrders(), {{1, "o.nsplf"}}));
  } else {
    f.id_spbj = figure("id_spbj", "43.2.2 索赔备件收入", kPartsForm, "nspbj",
                       part(warrantyOrders(), {{1, "o.nsplf"}, {-1, "o.nclse"}}));
    f.id_spbj.parts.push_back(part(flaggedOtherOrders(), {{1, rateDivision(QStringLiteral("o.nsplf"), c.host.gi_sl)}}));
  }
  f.id_wxbj = sumOf(QStringLiteral("id_wxbj"), QStringLiteral("43.2 维修备件收入"), kPartsForm,
                    QStringLiteral("nbjwxsr"), {&f.id_bjby, &f.id_ybbj, &f.id_bjbj, &f.id_spbj});
  return f;
}

PartsFigures partsFigures() {
  return {
      // The settled sales orders' amounts less their tax.
      figure("id_bjlse", "43.1 备件零售额", kPartsForm, "nbjxssr",
             {Table::SalesOrders, {}, {}, {{1, salesAmount()}, {-1, salesTax()}}}),
      figure("id_bjcgcb", "43.3 备件零售成本", kPartsForm, "nbjxscb",
             {Table::SalesLines, {}, {}, {{1, soldPartsCost()}}}),
      // The cost of the parts issued to settled repair orders.
      figure("id_wxcgcb", "43.4 备件维修成本", kPartsForm, "nbjwxcb",
             {Table::IssueLines, {}, {}, {{1, issuedPartsCost()}}}),
      figure("id_bjkcje", "48 备件库存金额", kPartsForm, "nbjkcje", {Table::Stock, {}, {}, {{1, stockValue()}}}),
      figure("id_kcpz", "49 备件库存品种", kPartsForm, "nkcpz", {Table::StockedParts}),
      figure("id_dhcs", "50 备件订货次数", kPartsForm, "ndhcs", {Table::PurchaseOrders}),
  };
}

}  // namespace xl
