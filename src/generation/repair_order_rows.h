#pragma once

#include "platform/sql_fragment.h"
#include "window/report_context.h"

#include <QString>

namespace xl {

// The rows that the statistics read: the station's repair orders (alias o)
// with `joins`, whose date `dateColumn` passes the end-date rule and that
// meet `rule`, as the FROM and WHERE clauses of a statement.
SqlFragment stationOrders(const ReportContext& context, const QString& joins, const SqlFragment& rule,
                          const QString& dateColumn = QStringLiteral("o.djsrq"));

// The settled-order rule on o under the host's finance flag.
SqlFragment settledOrder(const ReportContext& context);

// The work items (alias i) of the station's internal orders, dispatched on
// or before the period end: one row per item. `joins` come before the items.
SqlFragment internalOrderItems(const ReportContext& context, const QString& joins = {});

// Joins of the work items (alias i) and of the order's vehicle model (m).
QString itemsJoin();
QString modelJoin();

}  // namespace xl
