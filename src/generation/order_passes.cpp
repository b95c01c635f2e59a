#include "generation/order_passes.h"

#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "model/filters.h"
#include "model/number_check.h"

namespace xl {

namespace {

// Orders that a statistic over settled or status-1 orders takes.
SqlFragment settledOrStatusOne(const ReportContext& context) {
  return settledOrder(context) || statusOneRule(QStringLiteral("o"));
}

// The station's settled or status-1 orders by shape. With model groups
// SQLite reads the orders alone, the model number a key of their shape, and
// joins only the shapes' first rows to their models: searching the models
// for every order costs it more than the rest of the shape. PostgreSQL
// hash-joins the ten or so models and groups by their group, whose fewer
// groups its planner keeps in a hash table (by model number it expects
// twice as many and sorts the orders instead, on disk). SQLite reads the
// orders in two parts of their rowids at the same time where the read has
// workers: the pass costs more than any other. On SQLite each order keeps
// its class by its number for the rows attributed to it (orderItemsPass(),
// issueLinesPass()).
AggregatePass ordersPass(const ReportContext& context, bool modelGroups) {
  const SqlFragment rule = settledOrStatusOne(context);
  const SqlFragment orders = stationOrders(context, {}, rule);
  const SqlFragment withModels = stationOrders(context, listedModelJoin(), rule);
  if (context.sqlca.dialect() == Dialect::Postgres)
    return modelGroups ? AggregatePass(OwnRows(withModels, orderShapeByModelGroup()))
                       : AggregatePass(OwnRows(orders, orderShape()));
  RowShape shape = modelGroups ? orderShapeByModel(withModels) : orderShape();
  shape.table = QStringLiteral("dxl013");
  shape.rowsBetween = [&context, rule](long long first, long long last) {
    return stationOrders(context, {}, rule && SqlFragment("o.rowid BETWEEN ? AND ?", {Value(first), Value(last)}));
  };
  return AggregatePass(OwnRows(orders, std::move(shape)).keepingClassesBy(SqlFragment("o.nsxh")));
}

// The work items of the orders of `orders`. SQLite reads the items without
// the orders, each item in its order's class, which the pass over the
// orders leaves behind: its nested-loop join would search the orders for
// every item and evaluate the orders' conditions again per item. PostgreSQL
// hash-joins the orders on the server instead, which costs less than
// sending the items to the program, and sorts the joined items by shape.
AggregatePass orderItemsPass(const ReportContext& context, AggregatePass& orders) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(AttributedRows{SqlFragment("FROM dxl014 i"), SqlFragment("i.nsxh"), orders});
  return AggregatePass(OwnRows(stationOrders(context, itemsJoin(), settledOrStatusOne(context)), workItemShape()));
}

// The issue lines of the settled orders. SQLite reads the issue documents
// once, each left its settled order's class by its number, and then the
// lines alone, each in its document's class: joining the lines to their
// documents searches the lines' key for every document and the lines' table
// for every line.
AggregatePass issueLinesPass(const ReportContext& context, AggregatePass& orders) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(LinkedRows{SqlFragment("FROM dbj029 l"), SqlFragment("l.crcdh"), orders, settledOrder(context),
                                    issueDocumentsLink()});
  return AggregatePass(stationOrders(context, issueLinesJoin(), settledOrder(context)));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : orders_(ordersPass(context, modelGroups)),
      orderItems_(orderItemsPass(context, orders_)),
      internalItems_(internalOrderItems(context, modelGroups ? listedModelJoin() : QString())),
      issueLines_(issueLinesPass(context, orders_)) {
  // Each pass tests the number columns of the table it reads in every row
  // it reads, also those that only its conditions read: a condition
  // compares a text (SQLite) or NaN (PostgreSQL) without failing.
  const Dialect dialect = context.sqlca.dialect();
  orders_.checkNumbers(numberChecks(dialect, QStringLiteral("dxl013"), QStringLiteral("o")));
  orderItems_.checkNumbers(numberChecks(dialect, QStringLiteral("dxl014"), QStringLiteral("i")));
  internalItems_.checkNumbers(numberChecks(dialect, QStringLiteral("dxl014"), QStringLiteral("i")));
  issueLines_.checkNumbers(numberChecks(dialect, QStringLiteral("dbj029"), QStringLiteral("l")));
}

bool OrderPasses::run(SqlConnection& db, const std::vector<ReadWorkers::Task>& alongside) {
  if (db.dialect() == Dialect::Postgres) {
    // The server joins the items and the issue lines to the orders itself:
    // all read at the same time, four statements at most, each of which the
    // server reads with parallel workers of its own.
    ReadWorkers::runTogether(db, {
                                     [&](SqlConnection& on) {
                                       ordersRead_ = orders_.run(on);
                                       internalItemsRead_ = internalItems_.run(on);
                                     },
                                     [&](SqlConnection& on) { orderItemsRead_ = orderItems_.run(on); },
                                     [&](SqlConnection& on) { issueLinesRead_ = issueLines_.run(on); },
                                     [&](SqlConnection& on) {
                                       for (const ReadWorkers::Task& task : alongside) task(on);
                                     },
                                 });
    return ordersRead_ && orderItemsRead_ && internalItemsRead_ && issueLinesRead_;
  }
  std::vector<ReadWorkers::Task> first{[&](SqlConnection& on) { ordersRead_ = orders_.run(on); }};
  first.insert(first.end(), alongside.begin(), alongside.end());
  ReadWorkers::runTogether(db, first);
  // The orders' rows are read only with the orders' classes, which the
  // passes only read. Each pass adds to figures of its own.
  ReadWorkers::runTogether(db, {
                                   [&](SqlConnection& on) { orderItemsRead_ = ordersRead_ && orderItems_.run(on); },
                                   [&](SqlConnection& on) { internalItemsRead_ = internalItems_.run(on); },
                                   [&](SqlConnection& on) { issueLinesRead_ = ordersRead_ && issueLines_.run(on); },
                               });
  orders_.releaseRowClasses();
  return ordersRead_ && orderItemsRead_ && internalItemsRead_ && issueLinesRead_;
}

AggregatePass& OrderPasses::pass(FigureTable table) {
  switch (table) {
    case FigureTable::Orders:
      return orders_;
    case FigureTable::OrderItems:
      return orderItems_;
    case FigureTable::InternalItems:
      return internalItems_;
    case FigureTable::IssueLines:
      return issueLines_;
    default:
      break;
  }
  Q_UNREACHABLE();
}

bool OrderPasses::read(FigureTable table) const {
  switch (table) {
    case FigureTable::Orders:
      return ordersRead_;
    case FigureTable::OrderItems:
      return orderItemsRead_;
    case FigureTable::InternalItems:
      return internalItemsRead_;
    case FigureTable::IssueLines:
      return issueLinesRead_;
    default:
      break;
  }
  Q_UNREACHABLE();
}

}  // namespace xl
