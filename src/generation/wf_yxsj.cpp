#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "model/filters.h"
#include "platform/aggregate_pass.h"

namespace xl {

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
  AggregatePass hours(stationOrders(context, orderHours ? QString() : itemsJoin(), settled || statusOne));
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

  AggregatePass internal(internalOrderItems(context));
  internal.sum(v.id_nxgs, "i.nyxsj", dispatchedByEnd(context));
  internal.run(context.sqlca);

  for (Decimal* d : {&v.id_bygs, &v.id_ybgs, &v.id_bjgs, &v.id_nxgs, &v.id_pdigs, &v.id_g}) *d = nullToZero(*d);
  v.id_c = v.id_bygs + v.id_ybgs + v.id_bjgs;
  v.id_i = v.id_nxgs + v.id_pdigs;
}

}  // namespace xl
