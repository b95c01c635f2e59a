#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "platform/aggregate_pass.h"

namespace xl {

// Counts by order type. An order can fall into two categories (a "2-" order
// with lsb = 1 is a maintenance and a first service) and then counts in
// both, and twice in the total.
void wf_adtc(ReportContext& context) {
  WorkingValues& v = context.values;
  AggregatePass settled(stationOrders(context, {}, settledOrder(context)));
  settled.count(v.ii_sb, firstServiceOrders());
  settled.count(v.ii_sp, warrantyClaimOrders());
  settled.count(v.ii_by, maintenanceOrders());
  settled.count(v.ii_yb, generalRepairOrders());
  settled.count(v.ii_bj, bodyPaintOrders());
  settled.count(v.ii_fg, repeatRepairOrders());
  settled.count(v.ii_pdi, preDeliveryOrders());
  settled.run(context.sqlca);

  // Vehicles of other departments: one per work item dispatched by the end.
  AggregatePass internal(internalOrderItems(context));
  internal.count(v.ii_nx, dispatchedByEnd(context));
  internal.run(context.sqlca);

  for (Int* count : {&v.ii_sb, &v.ii_sp, &v.ii_by, &v.ii_yb, &v.ii_bj, &v.ii_fg, &v.ii_pdi, &v.ii_nx})
    *count = nullToZero(*count);
  v.ii_zs = v.ii_sb + v.ii_by + v.ii_sp + v.ii_yb + v.ii_bj + v.ii_fg + v.ii_pdi + v.ii_nx;
}

}  // namespace xl
