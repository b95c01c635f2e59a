#pragma once

#include "engine/pass_rows.h"
#include "platform/sql_fragment.h"
#include "window/report_context.h"

#include <QString>

namespace xl {

// The rows that the parts figures read, as the FROM and WHERE clauses of a
// statement, and what each figure sums over them, row by row.

// The station's parts sales orders (alias s) with `joins`, passing the sales
// settlement rule and the end-date rule on their payment date dfkrq.
SqlFragment settledSalesOrders(const ReportContext& context, const QString& joins = {});
// The numbers cxsdh of the station's parts sales orders, as a SELECT, for
// the lines that reach the station through their sales orders.
SqlFragment stationSalesNumbers(const ReportContext& context);

// Join of the sales orders' lines dbj034 (alias l).
QString salesLinesJoin();
// Joins of the issue documents dbj028 (alias d) served to repair orders (o)
// and of their lines dbj029 (alias l).
QString issueLinesJoin();
// The same documents between the orders and the lines, for a pass that
// reads the lines alone: a line belongs to the document of its number crcdh,
// a document to the order of its nsxh.
OwnerLink issueDocumentsLink();
// The station's stock rows dbj030 (alias k).
SqlFragment stationStock(const ReportContext& context);
// The station's stocked part numbers, view v_xl314 (alias v).
SqlFragment stockedPartNumbers(const ReportContext& context);
// The station's purchase orders dbj022 (alias p) dated within the period.
SqlFragment periodPurchaseOrders(const ReportContext& context);

// Retail revenue: the sales orders' amounts less their tax, each summed.
SqlFragment salesAmount();  // s.nje
SqlFragment salesTax();     // s.nse
// Cost of a sales line: quantity sold times unit cost.
SqlFragment soldPartsCost();
// Cost of an issue line: unit cost times quantity issued.
SqlFragment issuedPartsCost();
// Value of a stock row: unit price times quantity in stock.
SqlFragment stockValue();

}  // namespace xl
