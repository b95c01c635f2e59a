#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "model/filters.h"
#include "platform/aggregate_pass.h"

namespace xl {

namespace {

// Customer parts revenue of a set of orders: what remains of the order
// totals after the labour charge and the tax T; each column summed on its own.
struct CustomerPartsRevenue {
  Decimal nhj, nyhhgsf, nbgf, nsgf, tax;

  void addTo(AggregatePass& pass, const SqlFragment& condition, const SqlFragment& taxColumn) {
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
  AggregatePass revenue(stationOrders(context, {}, settledOrder(context)));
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

}  // namespace xl
