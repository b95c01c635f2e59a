#include "generation/order_statistics.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "model/filters.h"

namespace xl {

// Labour income C (customers), G (warranty) and I (other departments).
// With the tax-inclusive labour flag 0 the amounts are taken as they are;
// otherwise the labour tax is taken off, and warranty labour on flagged
// orders of other types is divided by the labour tax rate. Warranty labour
// takes status-1 orders only, whatever the finance flag.
LabourIncome::LabourIncome(ReportContext& context, OrderPasses& passes)
    : v_(context.values), passes_(passes), taxExcluded_(context.values.ii_xc == Int(0)) {
  const SqlFragment statusOne = statusOneRule(QStringLiteral("o"));
  const SqlFragment customer = customerLabourOrders(settledOrder(context));

  AggregatePass& orders = passes.orders();
  orders.sum(nyhhgsf_, "o.nyhhgsf", customer);
  orders.sum(nbgf_, "o.nbgf", customer);
  orders.sum(nsgf_, "o.nsgf", customer);
  if (taxExcluded_) {
    orders.sum(warranty_, "o.nspgf", {statusOne, warrantyOrders() || flaggedOrders()});
  } else {
    orders.sum(tax_, "o.ngfse", customer);
    orders.sum(warranty_, "o.nspgf", {statusOne, warrantyOrders()});
    orders.sum(warrantyTax_, "o.ngfse", {statusOne, warrantyOrders()});
    orders.sum(flaggedOthers_, rateDivision(QStringLiteral("o.nspgf"), v_.ii_gfsl), {statusOne, flaggedOtherOrders()});
  }
}

void LabourIncome::finish() {
  WorkingValues& v = v_;
  if (passes_.ordersRead()) {
    const Decimal charge = nyhhgsf_ + nbgf_ + nsgf_;
    v.id_gssrc = taxExcluded_ ? charge : charge - tax_;
    v.id_gssrg = taxExcluded_ ? warranty_ : warranty_ - warrantyTax_;
  }
  v.id_gssrc = nullToZero(v.id_gssrc);
  v.id_gssrg = nullToZero(v.id_gssrg);
  v.id_gssrg = v.id_gssrg + nullToZero(flaggedOthers_);
  v.id_gssri = 0;
}

void wf_gssr(ReportContext& context) { runStatistic<LabourIncome>(context); }

}  // namespace xl
