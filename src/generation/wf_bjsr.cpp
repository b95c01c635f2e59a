#include "generation/order_statistics.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "model/filters.h"

namespace xl {

void CustomerPartsRevenue::addTo(AggregatePass& pass, const AllOf& conditions, const SqlFragment& taxColumn) {
  pass.sum(nhj, "o.nhj", conditions);
  pass.sum(nyhhgsf, "o.nyhhgsf", conditions);
  pass.sum(nbgf, "o.nbgf", conditions);
  pass.sum(nsgf, "o.nsgf", conditions);
  pass.sum(tax, taxColumn, conditions);
}

// Repair parts revenue, net of tax, of the settled orders. Customer orders:
// the tax taken off is nse with the tax-inclusive labour flag 0, nclse
// otherwise. Warranty orders: the warranty parts charge, net of tax as the
// tax-inclusive parts flag requires. The customer figures stay NULL when no
// order qualifies; the generation master turns them into 0.
RepairPartsRevenue::RepairPartsRevenue(ReportContext& context, OrderPasses& passes)
    : v_(context.values), passes_(passes), partsTaxExcluded_(context.values.ii_xj == Int(0)) {
  const SqlFragment settled = settledOrder(context);
  const SqlFragment taxColumn(v_.ii_xc == Int(0) ? "o.nse" : "o.nclse");
  const SqlFragment warrantyRows = warrantyOrders();
  const SqlFragment flaggedOthers = flaggedOtherOrders();

  AggregatePass& orders = passes.orders();
  maintenance_.addTo(orders, {settled, maintenanceOrders()}, taxColumn);
  generalRepair_.addTo(orders, {settled, generalRepairOrders()}, taxColumn);
  bodyPaint_.addTo(orders, {settled, bodyPaintOrders()}, taxColumn);
  orders.sum(warranty_, "o.nsplf", {settled, warrantyRows});
  if (partsTaxExcluded_) {
    orders.sum(flaggedOthers_, "o.nsplf", {settled, flaggedOthers});
  } else {
    orders.sum(warrantyTax_, "o.nclse", {settled, warrantyRows});
    orders.sum(flaggedOthers_, rateDivision(QStringLiteral("o.nsplf"), context.host.gi_sl), {settled, flaggedOthers});
  }
}

void RepairPartsRevenue::finish() {
  WorkingValues& v = v_;
  if (passes_.ordersRead()) {
    v.id_bjby = maintenance_.revenue();
    v.id_ybbj = generalRepair_.revenue();
    v.id_bjbj = bodyPaint_.revenue();
    v.id_spbj = partsTaxExcluded_ ? warranty_ : warranty_ - warrantyTax_;
  }
  v.id_spbj = nullToZero(v.id_spbj) + nullToZero(flaggedOthers_);
}

void wf_bjsr(ReportContext& context) { runStatistic<RepairPartsRevenue>(context); }

}  // namespace xl
