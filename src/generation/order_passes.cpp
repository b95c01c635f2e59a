#include "generation/order_passes.h"

#include "generation/repair_order_rows.h"
#include "model/filters.h"

namespace xl {

namespace {

// Orders that a statistic over settled or status-1 orders takes.
SqlFragment settledOrStatusOne(const ReportContext& context) {
  return settledOrder(context) || statusOneRule(QStringLiteral("o"));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : orders_(stationOrders(context, modelGroups ? listedModelJoin() : QString(), settledOrStatusOne(context))),
      orderItems_(stationOrders(context, itemsJoin(), settledOrStatusOne(context))),
      internalItems_(internalOrderItems(context, modelGroups ? listedModelJoin() : QString())) {}

bool OrderPasses::run(SqlConnection& db) {
  ordersRead_ = orders_.run(db);
  const bool orderItemsRead = orderItems_.run(db);
  const bool internalItemsRead = internalItems_.run(db);
  return ordersRead_ && orderItemsRead && internalItemsRead;
}

}  // namespace xl
