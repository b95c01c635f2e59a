#pragma once

#include "platform/sql_fragment.h"
#include "window/report_context.h"

#include <QString>

namespace xl {

// The rows that the statistics read: the station's repair orders (alias o)
// with `joins`, settled (djsrq) on or before the period end and meeting
// `rule`, as the FROM and WHERE clauses of a statement.
SqlFragment stationOrders(const ReportContext& context, const QString& joins, const SqlFragment& rule);

// The numbers nsxh of the station's repair orders, as a SELECT, for the
// rows that reach the station through its orders.
SqlFragment stationOrderNumbers(const ReportContext& context);

// The settled-order rule on o under the host's finance flag.
SqlFragment settledOrder(const ReportContext& context);

// The work items (alias i) of the station's internal orders, one row per
// item; `joins` come before the items. Only the items that pass
// dispatchedByEnd() count: the figures test it in their own conditions, so
// that the database reads just the internal orders' items (PostgreSQL would
// otherwise test the date of every item before the join).
SqlFragment internalOrderItems(const ReportContext& context, const QString& joins = {});
// End-date rule on the items' dispatch date dpgrq.
SqlFragment dispatchedByEnd(const ReportContext& context);

// Joins of the work items (alias i) and of the order's vehicle model (m).
QString itemsJoin();
QString modelJoin();
// The order's vehicle model (m) where dxl002 lists it, NULL columns
// otherwise. The model code is dxl002's key, so each order stays one row,
// and a model-group condition takes the rows that modelJoin() would give.
QString listedModelJoin();

}  // namespace xl
