#include "generation/order_passes.h"

#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "model/filters.h"

namespace xl {

namespace {

// Orders that a statistic over settled or status-1 orders takes.
SqlFragment settledOrStatusOne(const ReportContext& context) {
  return settledOrder(context) || statusOneRule(QStringLiteral("o"));
}

// The work items of the orders of `orders`. SQLite reads the items without
// the orders, each item in its order's class, which the pass over the
// orders leaves behind: its nested-loop join would search the orders for
// every item and evaluate the orders' conditions again per item. PostgreSQL
// hash-joins the orders on the server instead, which costs less than
// sending the items to the program, and sorts the joined items by shape.
AggregatePass orderItemsPass(const ReportContext& context, AggregatePass& orders) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(SqlFragment("FROM dxl014 i"), SqlFragment("i.nsxh"), orders, SqlFragment("o.nsxh"));
  return AggregatePass(stationOrders(context, itemsJoin(), settledOrStatusOne(context)), workItemShape());
}

// The issue lines of the settled orders. SQLite reads the issue documents
// once, each left its settled order's class by its number, and then the
// lines alone, each in its document's class: joining the lines to their
// documents searches the lines' key for every document and the lines' table
// for every line.
AggregatePass issueLinesPass(const ReportContext& context, AggregatePass& orders) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(SqlFragment("FROM dbj029 l"), SqlFragment("l.crcdh"), orders, SqlFragment("o.nsxh"),
                         settledOrder(context), issueDocumentsLink());
  return AggregatePass(stationOrders(context, issueLinesJoin(), settledOrder(context)));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : orders_(stationOrders(context, {}, settledOrStatusOne(context)),
              orderShape(modelGroups ? stationOrders(context, listedModelJoin(), settledOrStatusOne(context))
                                     : SqlFragment())),
      orderItems_(orderItemsPass(context, orders_)),
      internalItems_(internalOrderItems(context, modelGroups ? listedModelJoin() : QString())),
      issueLines_(issueLinesPass(context, orders_)) {}

bool OrderPasses::run(SqlConnection& db) {
  ordersRead_ = orders_.run(db);
  // The orders' rows are read only with the orders (on SQLite, their classes).
  const bool orderItemsRead = ordersRead_ && orderItems_.run(db);
  const bool internalItemsRead = internalItems_.run(db);
  const bool issueLinesRead = ordersRead_ && issueLines_.run(db);
  orders_.releaseRowClasses();
  return ordersRead_ && orderItemsRead && internalItemsRead && issueLinesRead;
}

}  // namespace xl
