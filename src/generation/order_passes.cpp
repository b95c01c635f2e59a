#include "generation/order_passes.h"

#include "generation/repair_order_rows.h"
#include "model/filters.h"

namespace xl {

namespace {

// Orders that a statistic over settled or status-1 orders takes.
SqlFragment settledOrStatusOne(const ReportContext& context) {
  return settledOrder(context) || statusOneRule(QStringLiteral("o"));
}

// The work items of the orders of `orders`. SQLite reads the items alone,
// each in its order's class, which the pass over the orders leaves behind:
// its nested-loop join would search the orders for every item and evaluate
// the orders' conditions again per item. PostgreSQL hash-joins the orders on
// the server instead, which costs less than sending the items to the program.
AggregatePass orderItemsPass(const ReportContext& context, AggregatePass& orders) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(SqlFragment("FROM dxl014 i"), SqlFragment("i.nsxh"), orders, SqlFragment("o.nsxh"));
  return AggregatePass(stationOrders(context, itemsJoin(), settledOrStatusOne(context)));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : orders_(stationOrders(context, modelGroups ? listedModelJoin() : QString(), settledOrStatusOne(context))),
      orderItems_(orderItemsPass(context, orders_)),
      internalItems_(internalOrderItems(context, modelGroups ? listedModelJoin() : QString())) {}

bool OrderPasses::run(SqlConnection& db) {
  ordersRead_ = orders_.run(db);
  // The orders' items are read only with the orders (on SQLite, their classes).
  const bool orderItemsRead = ordersRead_ && orderItems_.run(db);
  const bool internalItemsRead = internalItems_.run(db);
  return ordersRead_ && orderItemsRead && internalItemsRead;
}

}  // namespace xl
