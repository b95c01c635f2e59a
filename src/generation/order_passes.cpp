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

// The rows of `joins` that belong to the orders of `orders` by the order
// number `key`; with `rule`, to those of its orders that meet it (a rule
// that implies the orders' own). SQLite reads the rows without the orders,
// each row in its order's class, which the pass over the orders leaves
// behind: its nested-loop join would search the orders for every row and
// evaluate the orders' conditions again per row. PostgreSQL hash-joins the
// orders on the server instead, which costs less than sending the rows to
// the program, and sorts the joined rows by `shape`.
AggregatePass ordersRowsPass(const ReportContext& context, AggregatePass& orders, const SqlFragment& rule,
                             const QString& tables, const QString& joins, const QString& key, RowShape shape) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(SqlFragment(QStringLiteral("FROM ") + tables), SqlFragment(key), orders, SqlFragment("o.nsxh"),
                         rule);
  return AggregatePass(stationOrders(context, joins, rule.isEmpty() ? settledOrStatusOne(context) : rule),
                       std::move(shape));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : orders_(stationOrders(context, modelGroups ? listedModelJoin() : QString(), settledOrStatusOne(context)),
              orderShape(modelGroups)),
      orderItems_(ordersRowsPass(context, orders_, {}, QStringLiteral("dxl014 i"), itemsJoin(),
                                 QStringLiteral("i.nsxh"), workItemShape())),
      internalItems_(internalOrderItems(context, modelGroups ? listedModelJoin() : QString())),
      issueLines_(ordersRowsPass(context, orders_, settledOrder(context),
                                 QStringLiteral("dbj028 d ") + documentLinesJoin(), issueLinesJoin(),
                                 QStringLiteral("d.nsxh"), orderRowsShape(QStringLiteral("l")))) {}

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
