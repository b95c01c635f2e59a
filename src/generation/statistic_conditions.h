#pragma once

#include "engine/aggregate_pass.h"
#include "platform/sql_fragment.h"

#include <QString>

namespace xl {

// Each statistic's own condition, written once: the generation aggregates
// the rows that meet it, and the list of the rows behind a figure selects
// them. Conditions on repair orders name them o, on work items i and on
// vehicle models m (see repair_order_rows.h for the rows they apply to).

// Counts by order type, on the settled orders. An order may fall into two
// categories: a "2-" order with lsb = 1 is a maintenance and a first service.
SqlFragment firstServiceOrders();   // "0-" or lsb = 1
SqlFragment warrantyClaimOrders();  // "1-" or lsp = 1
SqlFragment maintenanceOrders();    // "2-"
SqlFragment generalRepairOrders();  // "3-", "4-", "7-"
SqlFragment bodyPaintOrders();      // "5-"
SqlFragment repeatRepairOrders();   // "6-"
SqlFragment preDeliveryOrders();    // "8-"
SqlFragment mechanicalOrders();     // every type but "5-"
// The orders whose vehicle model is of group `group` ('1' to '6').
SqlFragment modelGroupOrders(int group);

// Labour income C: the customer orders, every type but "0-", "1-", "6-" and
// "8-", settled.
SqlFragment customerLabourOrders(const SqlFragment& settled);
// Warranty orders "0-" and "1-"; orders flagged as a claim or first service
// (lsp or lsb = 1); flagged orders of the other types.
SqlFragment warrantyOrders();
SqlFragment flaggedOrders();
SqlFragment flaggedOtherOrders();

// Productive hours. With order hours (repair-time method 0) each order's
// ndgsj counts; with item times the items' nyxsj, where the item's nature
// decides whether it is warranty work. A NULL nature is neither warranty
// nor other work.
SqlFragment otherWorkItems();  // nature neither '1' nor '2'
// Warranty hours on status-1 orders: "0-" and "1-" orders whole and, with
// item times, the warranty-type items of other orders (an order without a
// type is neither).
SqlFragment warrantyHours(bool itemTimes);
// Its parts: the "0-" and "1-" orders of status 1, whose hours count whole;
// the status-1 orders of the other types, whose warranty-type items count;
// the warranty-type items (nature '1' or '2').
SqlFragment warrantyHourOrders();
SqlFragment warrantyItemOrders();
SqlFragment warrantyWorkItems();

// What of an order (o) the order conditions above and the rules they stand
// with read: orders of one shape meet the same of them.
RowShape orderShape();
// The same where the conditions also read the order's model (m), for the
// figures by model group: the model's group, of the orders joined to their
// models; or the order's model number, of the orders alone, `modelRows`
// being the orders of the pass joined to their models, which only the
// shapes' first rows are.
RowShape orderShapeByModelGroup();
RowShape orderShapeByModel(const SqlFragment& modelRows);
// The work items (i) with their order (o): items of one shape belong to
// orders of one shape, and the item conditions above read the item's nature.
RowShape workItemShape();

}  // namespace xl
