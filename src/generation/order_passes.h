#pragma once

#include "engine/aggregate_pass.h"
#include "engine/read_workers.h"
#include "generation/figure_declaration.h"
#include "window/report_context.h"

namespace xl {

// The generation's passes over the station's repair orders and their work
// items: each table is read once, and every statistic adds its figures to
// the pass of the rows it reads. A figure names among its conditions the
// rules that its own statement would have put in its filter, so that it
// equals that statement's figure.
class OrderPasses {
public:
  // With `modelGroups` the orders' conditions may read their vehicle model
  // (alias m), for the figures by model group; their summed values read the
  // orders alone.
  OrderPasses(const ReportContext& context, bool modelGroups);

  // The station's orders settled or of status 1 on or before the period
  // end (alias o). A figure names settledOrder() or statusOneRule() among
  // its conditions.
  AggregatePass& orders() { return orders_; }
  // The work items (alias i) of the orders of orders(), for the figures of
  // item times. A figure names the conditions on the order (o, never m) as
  // its owner's conditions: on SQLite the items are attributed to the
  // classes of orders(), on PostgreSQL joined to the orders.
  AggregatePass& orderItems() { return orderItems_; }
  // The work items (alias i) of the station's internal orders, with their
  // order's model where modelGroups is set. A figure names
  // dispatchedByEnd() among its conditions. (The internal orders' items
  // are a small part of all items, read through the orders' status index;
  // reading them in the pass of orderItems() would make every item carry
  // the conditions and the model of both.)
  AggregatePass& internalItems() { return internalItems_; }
  // The parts issue lines (alias l) of the issue documents (d) of the
  // settled orders of orders(), for the cost of the parts issued to repair
  // orders. A figure names its conditions on the order as its owner's
  // conditions, as with orderItems().
  AggregatePass& issueLines() { return issueLines_; }

  // Runs the passes that have figures, at the same time where the read has
  // workers (ReadWorkers::runTogether), and the tasks `alongside` (passes
  // over other tables, one after the other): on SQLite the orders' pass
  // beside those, then the items' and the issue lines' passes, whose rows
  // take the orders' classes, which are then given back; on PostgreSQL all
  // at once. Whether the four passes succeeded; read() tells each.
  bool run(SqlConnection& db, const std::vector<ReadWorkers::Task>& alongside = {});
  // The pass over the rows of `table`, one of the four above, and whether
  // it succeeded.
  AggregatePass& pass(FigureTable table);
  bool read(FigureTable table) const;
  // pass() as the figures' builders take it.
  PassOfTable passOfTable() {
    return [this](FigureTable table) -> AggregatePass& { return pass(table); };
  }

private:
  // `sharedOrders`: the orders' table holds other stations' orders beside
  // the station's (holdsOtherStations()).
  OrderPasses(const ReportContext& context, bool modelGroups, bool sharedOrders);

  AggregatePass orders_;
  AggregatePass orderItems_;
  AggregatePass internalItems_;
  AggregatePass issueLines_;
  bool ordersRead_ = false;
  bool orderItemsRead_ = false;
  bool internalItemsRead_ = false;
  bool issueLinesRead_ = false;
  // PostgreSQL: the items' pass joins the items to the station's orders by
  // nested loops through an index on the items' order number.
  bool itemsByOrder_ = false;
};

}  // namespace xl
