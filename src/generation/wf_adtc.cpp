#include "generation/order_statistics.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"

namespace xl {

// Counts by order type. An order can fall into two categories (a "2-" order
// with lsb = 1 is a maintenance and a first service) and then counts in
// both, and twice in the total.
OrderTypeCounts::OrderTypeCounts(ReportContext& context, OrderPasses& passes) : v_(context.values) {
  WorkingValues& v = context.values;
  const SqlFragment settled = settledOrder(context);
  AggregatePass& orders = passes.orders();
  orders.count(v.ii_sb, {settled, firstServiceOrders()});
  orders.count(v.ii_sp, {settled, warrantyClaimOrders()});
  orders.count(v.ii_by, {settled, maintenanceOrders()});
  orders.count(v.ii_yb, {settled, generalRepairOrders()});
  orders.count(v.ii_bj, {settled, bodyPaintOrders()});
  orders.count(v.ii_fg, {settled, repeatRepairOrders()});
  orders.count(v.ii_pdi, {settled, preDeliveryOrders()});

  // Vehicles of other departments: one per work item dispatched by the end.
  passes.internalItems().count(v.ii_nx, dispatchedByEnd(context));
}

void OrderTypeCounts::total(WorkingValues& v) {
  for (Int* count : {&v.ii_sb, &v.ii_sp, &v.ii_by, &v.ii_yb, &v.ii_bj, &v.ii_fg, &v.ii_pdi, &v.ii_nx})
    *count = nullToZero(*count);
  v.ii_zs = v.ii_sb + v.ii_by + v.ii_sp + v.ii_yb + v.ii_bj + v.ii_fg + v.ii_pdi + v.ii_nx;
}

void wf_adtc(ReportContext& context) { runStatistic<OrderTypeCounts>(context); }

}  // namespace xl
