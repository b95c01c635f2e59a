#include "generation/order_statistics.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"

namespace xl {

// Productive hours. Repair-time method 0 takes the labour hours of each
// order (ndgsj); any other method, NULL included, the working time booked on
// the work items (nyxsj), where the item's nature decides whether it is
// warranty work. A NULL nature is neither warranty nor other work. Hours on
// vehicles of other departments always come from the work items.
RepairTimes::RepairTimes(ReportContext& context, OrderPasses& passes) : v_(context.values) {
  WorkingValues& v = context.values;
  const SqlFragment settled = settledOrder(context);
  const bool orderHours = v.ii_jsff == Int(0);

  if (orderHours) {
    AggregatePass& orders = passes.orders();
    const SqlFragment ndgsj("o.ndgsj");
    orders.sum(v.id_bygs, ndgsj, {settled, maintenanceOrders()});
    orders.sum(v.id_ybgs, ndgsj, {settled, generalRepairOrders()});
    orders.sum(v.id_g, ndgsj, warrantyHours(false));
    orders.sum(v.id_pdigs, ndgsj, {settled, preDeliveryOrders()});
    orders.sum(v.id_bjgs, ndgsj, {settled, bodyPaintOrders()});
  } else {
    AggregatePass& items = passes.orderItems();
    const SqlFragment nyxsj("i.nyxsj");
    const SqlFragment otherWork = otherWorkItems();
    items.sum(v.id_bygs, nyxsj, otherWork, {settled, maintenanceOrders()});
    items.sum(v.id_ybgs, nyxsj, otherWork, {settled, generalRepairOrders()});
    items.sum(v.id_bjgs, nyxsj, otherWork, {settled, bodyPaintOrders()});
    items.sum(v.id_pdigs, nyxsj, {}, {settled, preDeliveryOrders()});
    // Warranty hours: the orders' part and the items' part, rows of no
    // order in both.
    items.sum(v.id_g, nyxsj, {}, warrantyHourOrders());
    items.sum(warrantyItemHours_, nyxsj, warrantyWorkItems(), warrantyItemOrders());
  }
  passes.internalItems().sum(v.id_nxgs, "i.nyxsj", dispatchedByEnd(context));
}

void RepairTimes::finish() {
  WorkingValues& v = v_;
  for (Decimal* d : {&v.id_bygs, &v.id_ybgs, &v.id_bjgs, &v.id_nxgs, &v.id_pdigs, &v.id_g}) *d = nullToZero(*d);
  v.id_g = v.id_g + nullToZero(warrantyItemHours_);
  v.id_c = v.id_bygs + v.id_ybgs + v.id_bjgs;
  v.id_i = v.id_nxgs + v.id_pdigs;
}

void wf_yxsj(ReportContext& context) { runStatistic<RepairTimes>(context); }

}  // namespace xl
