#include "support/reference_statistics.h"

#include "generation/master_steps.h"
#include "generation/order_statistics.h"
#include "generation/page_writes.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "model/filters.h"
#include "model/report_codes.h"
#include "support/reference_pass.h"

// The statistics read one statement per statistic, each a ReferencePass
// with a CASE aggregate per figure over the statistic's own rows.
namespace xl::testing::reference {

// Counts by order type. An order can fall into two categories (a "2-" order
// with lsb = 1 is a maintenance and a first service) and then counts in
// both, and twice in the total.
void wf_adtc(ReportContext& context) {
  WorkingValues& v = context.values;
  ReferencePass settled(stationOrders(context, {}, settledOrder(context)));
  settled.count(v.ii_sb, firstServiceOrders());
  settled.count(v.ii_sp, warrantyClaimOrders());
  settled.count(v.ii_by, maintenanceOrders());
  settled.count(v.ii_yb, generalRepairOrders());
  settled.count(v.ii_bj, bodyPaintOrders());
  settled.count(v.ii_fg, repeatRepairOrders());
  settled.count(v.ii_pdi, preDeliveryOrders());
  settled.run(context.sqlca);

  // Vehicles of other departments: one per work item dispatched by the end.
  ReferencePass internal(internalOrderItems(context));
  internal.count(v.ii_nx, dispatchedByEnd(context));
  internal.run(context.sqlca);

  OrderTypeCounts::total(v);
}

namespace {

constexpr int kNamedGroups = 5;  // groups '1' to '5'
constexpr int kOtherModels = 6;  // group '6'

}  // namespace

// Counts by model group. Only the mechanical and body/paint counts and the
// internal work items enter the totals; first services, maintenances and
// repeat repairs are sub-counts of them. An order whose model is not listed
// in dxl002, or whose group is none of '1' to '6', counts nowhere.
void wf_jdtc(ReportContext& context) {
  WorkingValues& v = context.values;
  const SqlFragment otherModels = modelGroupOrders(kOtherModels);

  ReferencePass settled(stationOrders(context, modelJoin(), settledOrder(context)));
  for (int i = 1; i <= kNamedGroups; ++i) {
    const SqlFragment group = modelGroupOrders(i);  // ls_cx
    settled.count(v.ii_jdjd[i], group && mechanicalOrders());
    settled.count(v.ii_jdbj[i], group && bodyPaintOrders());
    settled.count(v.ii_jdsb[i], group && firstServiceOrders());
    settled.count(v.ii_jdby[i], group && maintenanceOrders());
    settled.count(v.ii_jdcf[i], group && repeatRepairOrders());
  }
  settled.count(v.ii_qtjd, otherModels && mechanicalOrders());
  settled.count(v.ii_qtbj, otherModels && bodyPaintOrders());
  settled.run(context.sqlca);

  ReferencePass internal(internalOrderItems(context, modelJoin()));
  for (int i = 1; i <= kOtherModels; ++i) internal.count(v.ii_nxtc[i], modelGroupOrders(i) && dispatchedByEnd(context));
  internal.run(context.sqlca);

  ModelGroupCounts::total(v);
}

namespace {

// The labour charge: each of its three columns summed on its own.
struct LabourCharge {
  Decimal nyhhgsf, nbgf, nsgf;

  void addTo(ReferencePass& pass, const SqlFragment& condition) {
    pass.sum(nyhhgsf, "o.nyhhgsf", condition);
    pass.sum(nbgf, "o.nbgf", condition);
    pass.sum(nsgf, "o.nsgf", condition);
  }
  Decimal total() const { return nyhhgsf + nbgf + nsgf; }
};

}  // namespace

// Labour income C (customers), G (warranty) and I (other departments).
// With the tax-inclusive labour flag 0 the amounts are taken as they are;
// otherwise the labour tax is taken off, and warranty labour on flagged
// orders of other types is divided by the labour tax rate. Warranty labour
// takes status-1 orders only, whatever the finance flag.
void wf_gssr(ReportContext& context) {
  WorkingValues& v = context.values;
  const QString o = QStringLiteral("o");
  const SqlFragment settled = settledOrder(context);
  const SqlFragment statusOne = statusOneRule(o);
  const SqlFragment customer = customerLabourOrders(settled);
  const bool taxExcluded = v.ii_xc == Int(0);

  LabourCharge charge;
  Decimal tax, warranty, warrantyTax;
  Decimal qq = 0;
  ReferencePass income(stationOrders(context, {}, settled || statusOne));
  charge.addTo(income, customer);
  if (taxExcluded) {
    income.sum(warranty, "o.nspgf", statusOne && (warrantyOrders() || flaggedOrders()));
  } else {
    income.sum(tax, "o.ngfse", customer);
    income.sum(warranty, "o.nspgf", statusOne && warrantyOrders());
    income.sum(warrantyTax, "o.ngfse", statusOne && warrantyOrders());
    income.sum(qq, rateDivision(QStringLiteral("o.nspgf"), v.ii_gfsl), statusOne && flaggedOtherOrders());
  }
  if (income.run(context.sqlca)) {
    v.id_gssrc = taxExcluded ? charge.total() : charge.total() - tax;
    v.id_gssrg = taxExcluded ? warranty : warranty - warrantyTax;
  }

  v.id_gssrc = nullToZero(v.id_gssrc);
  v.id_gssrg = nullToZero(v.id_gssrg);
  qq = nullToZero(qq);
  v.id_gssrg = v.id_gssrg + qq;
  v.id_gssri = 0;
}

// Productive hours. Repair-time method 0 takes the labour hours of each
// order (ndgsj); any other method, NULL included, the working time booked on
// the work items (nyxsj), where the item's nature decides whether it is
// warranty work. A NULL nature is neither warranty nor other work. Hours on
// vehicles of other departments always come from the work items.
void wf_yxsj(ReportContext& context) {
  WorkingValues& v = context.values;
  const QString o = QStringLiteral("o");
  const SqlFragment settled = settledOrder(context);
  const SqlFragment statusOne = statusOneRule(o);
  const bool orderHours = v.ii_jsff == Int(0);

  // Settled orders and status-1 orders in one pass; each figure keeps its own rule.
  ReferencePass hours(stationOrders(context, orderHours ? QString() : itemsJoin(), settled || statusOne));
  if (orderHours) {
    const SqlFragment ndgsj("o.ndgsj");
    hours.sum(v.id_bygs, ndgsj, settled && maintenanceOrders());
    hours.sum(v.id_ybgs, ndgsj, settled && generalRepairOrders());
    hours.sum(v.id_g, ndgsj, warrantyHours(false));
    hours.sum(v.id_pdigs, ndgsj, settled && preDeliveryOrders());
    hours.sum(v.id_bjgs, ndgsj, settled && bodyPaintOrders());
  } else {
    const SqlFragment nyxsj("i.nyxsj");
    const SqlFragment otherWork = otherWorkItems();
    hours.sum(v.id_bygs, nyxsj, settled && maintenanceOrders() && otherWork);
    hours.sum(v.id_ybgs, nyxsj, settled && generalRepairOrders() && otherWork);
    hours.sum(v.id_g, nyxsj, warrantyHours(true));
    hours.sum(v.id_pdigs, nyxsj, settled && preDeliveryOrders());
    hours.sum(v.id_bjgs, nyxsj, settled && bodyPaintOrders() && otherWork);
  }
  hours.run(context.sqlca);

  ReferencePass internal(internalOrderItems(context));
  internal.sum(v.id_nxgs, "i.nyxsj", dispatchedByEnd(context));
  internal.run(context.sqlca);

  for (Decimal* d : {&v.id_bygs, &v.id_ybgs, &v.id_bjgs, &v.id_nxgs, &v.id_pdigs, &v.id_g}) *d = nullToZero(*d);
  v.id_c = v.id_bygs + v.id_ybgs + v.id_bjgs;
  v.id_i = v.id_nxgs + v.id_pdigs;
}

namespace {

// Customer parts revenue of a set of orders: what remains of the order
// totals after the labour charge and the tax T; each column summed on its own.
struct CustomerPartsRevenue {
  Decimal nhj, nyhhgsf, nbgf, nsgf, tax;

  void addTo(ReferencePass& pass, const SqlFragment& condition, const SqlFragment& taxColumn) {
    pass.sum(nhj, "o.nhj", condition);
    pass.sum(nyhhgsf, "o.nyhhgsf", condition);
    pass.sum(nbgf, "o.nbgf", condition);
    pass.sum(nsgf, "o.nsgf", condition);
    pass.sum(tax, taxColumn, condition);
  }
  Decimal revenue() const { return nhj - (nyhhgsf + nbgf + nsgf) - tax; }
};

}  // namespace

// Repair parts revenue, net of tax, of the settled orders. Customer orders:
// the tax taken off is nse with the tax-inclusive labour flag 0, nclse
// otherwise. Warranty orders: the warranty parts charge, net of tax as the
// tax-inclusive parts flag requires. The customer figures stay NULL when no
// order qualifies; the generation master turns them into 0.
void wf_bjsr(ReportContext& context) {
  WorkingValues& v = context.values;
  const SqlFragment taxColumn(v.ii_xc == Int(0) ? "o.nse" : "o.nclse");
  const SqlFragment warrantyRows = warrantyOrders();
  const SqlFragment flaggedOthers = flaggedOtherOrders();
  const bool partsTaxExcluded = v.ii_xj == Int(0);

  CustomerPartsRevenue maintenance, generalRepair, bodyPaint;
  Decimal warranty, warrantyTax;
  Decimal flaggedOtherRevenue = 0;
  ReferencePass revenue(stationOrders(context, {}, settledOrder(context)));
  maintenance.addTo(revenue, maintenanceOrders(), taxColumn);
  generalRepair.addTo(revenue, generalRepairOrders(), taxColumn);
  bodyPaint.addTo(revenue, bodyPaintOrders(), taxColumn);
  revenue.sum(warranty, "o.nsplf", warrantyRows);
  if (partsTaxExcluded) {
    revenue.sum(flaggedOtherRevenue, "o.nsplf", flaggedOthers);
  } else {
    revenue.sum(warrantyTax, "o.nclse", warrantyRows);
    revenue.sum(flaggedOtherRevenue, rateDivision(QStringLiteral("o.nsplf"), context.host.gi_sl), flaggedOthers);
  }
  if (revenue.run(context.sqlca)) {
    v.id_bjby = maintenance.revenue();
    v.id_ybbj = generalRepair.revenue();
    v.id_bjbj = bodyPaint.revenue();
    v.id_spbj = partsTaxExcluded ? warranty : warranty - warrantyTax;
  }

  flaggedOtherRevenue = nullToZero(flaggedOtherRevenue);
  v.id_spbj = nullToZero(v.id_spbj);
  v.id_spbj = v.id_spbj + flaggedOtherRevenue;
}

namespace {

// The station's parts sales orders (alias s) with `joins` that pass the
// sales settlement rule and the end-date rule on their payment date.
SqlFragment settledSalesOrders(ReportContext& c, const QString& joins) {
  return SqlFragment(QStringLiteral("FROM dbj033 s %1 WHERE ").arg(joins)) +
         (stationIs(QStringLiteral("s.cgsh"), c.host.gs_yhssgsh) &&
          salesSettlementRule(QStringLiteral("s"), c.host.gb_cwaz, c.host.gs_yhssgsh) &&
          endDateRule(c.sqlca, QStringLiteral("s.dfkrq"), c.values.is_jzrq));
}

}  // namespace

void wf_get11(ReportContext& c) {
  WorkingValues& v = c.values;

  // The counts of the station's report type; any other type runs neither.
  v.ii_jd = 0;
  v.ii_bj = 0;
  if (v.ii_bs == Int(kReportTypeByOrderType))
    wf_adtc(c);
  else if (v.ii_bs == Int(kReportTypePerModelGroup))
    wf_jdtc(c);

  readMonthAndProfile(c);

  // Repair times, then labour income.
  wf_yxsj(c);
  wf_gssr(c);

  addHoursYearToDate(c);

  // Parts retail revenue, repair parts revenue, the cost of the parts sold
  // retail and of the parts issued to settled repair orders.
  Decimal salesAmount, salesTax;
  ReferencePass sales(settledSalesOrders(c, {}));
  sales.sum(salesAmount, "s.nje");
  sales.sum(salesTax, "s.nse");
  if (sales.run(c.sqlca)) v.id_bjlse = salesAmount - salesTax;
  wf_bjsr(c);
  ReferencePass salesLines(settledSalesOrders(c, QStringLiteral("JOIN dbj034 l ON l.cxsdh = s.cxsdh")));
  salesLines.sum(v.id_bjcgcb, "l.nxssl * l.ncbdj");
  salesLines.run(c.sqlca);
  ReferencePass issued(stationOrders(
      c, QStringLiteral("JOIN dbj028 d ON d.nsxh = o.nsxh JOIN dbj029 l ON l.crcdh = d.crcdh"), settledOrder(c)));
  issued.sum(v.id_wxcgcb, "l.ncbdj * l.nrcsl");
  issued.run(c.sqlca);

  combinePartsFigures(v);

  // Stock value, stocked part numbers and the purchase orders of the period.
  const SqlFragment station = stationIs(QStringLiteral("cgsh"), c.host.gs_yhssgsh);
  ReferencePass stock(SqlFragment("FROM dbj030 WHERE ") + station);
  stock.sum(v.id_bjkcje, "ndj * nkcsl");
  stock.run(c.sqlca);
  ReferencePass stocked(SqlFragment("FROM v_xl314 WHERE ") + station);
  stocked.count(v.id_kcpz);
  stocked.run(c.sqlca);
  ReferencePass purchases(SqlFragment("FROM dbj022 WHERE ") +
                          (station && periodRule(c.sqlca, QStringLiteral("dddrq"), v.is_qsrq, v.is_jzrq)));
  purchases.count(v.id_dhcs);
  purchases.run(c.sqlca);

  finishPartsFigures(c);
}

}  // namespace xl::testing::reference
