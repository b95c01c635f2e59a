#pragma once

#include "platform/aggregate_pass.h"
#include "window/report_context.h"

namespace xl {

// The generation's passes over the station's repair orders and their work
// items: each table is read once, and every statistic adds its figures to
// the pass of the rows it reads. A figure names among its conditions the
// rules that its own statement would have put in its filter, so that it
// equals that statement's figure.
class OrderPasses {
public:
  // With `modelGroups` the orders carry their vehicle model (alias m), for
  // the figures by model group.
  OrderPasses(const ReportContext& context, bool modelGroups);

  // The station's orders settled or of status 1 on or before the period
  // end (alias o). A figure names settledOrder() or statusOneRule() among
  // its conditions.
  AggregatePass& orders() { return orders_; }
  // The work items (alias i) of the station's internal orders and, with
  // item times (repair-time method not 0), those of the orders of orders().
  // A figure names internalOrderRule() or orderedByEnd() among its
  // conditions.
  AggregatePass& items() { return items_; }

  // Runs both passes; whether both succeeded.
  bool run(SqlConnection& db);
  // Whether the pass over the orders succeeded.
  bool ordersRead() const { return ordersRead_; }

private:
  AggregatePass orders_;
  AggregatePass items_;
  bool ordersRead_ = false;
};

}  // namespace xl
