#pragma once

#include "platform/decimal.h"
#include "platform/sql_connection.h"
#include "platform/sql_fragment.h"

#include <QString>
#include <initializer_list>
#include <optional>
#include <vector>

namespace xl {

// The filters that the statistics share, each written once. Every filter is
// a condition on the rows of one table, named by its alias in the statement;
// the values it binds travel with it (SqlFragment), so a statement built
// from filters binds them in the right order wherever they stand.

// Settled-order rule on repair orders `order` (dxl013). Finance flag on: the
// order counts when lflbs = 1, or cxlzt = '1' and nhj = 0. Off: when
// cxlzt = '1', or cxlzt = '2' with an invoice number that is not blank.
// The flag is bound twice, once for each alternative; an unset flag selects
// no order. Binds: flag, flag.
SqlFragment settledOrderRule(const QString& order, std::optional<bool> finance);

// Status-1 rule: cxlzt = '1', whatever the finance flag. Binds nothing.
SqlFragment statusOneRule(const QString& order);

// Internal-order rule: cxlzt = '3'. Such orders are dated by their work
// items: use the end-date rule on the items' dpgrq, one row per item.
// Binds nothing.
SqlFragment internalOrderRule(const QString& order);

// Sales settlement rule on parts sales orders `sale` (dbj033). Finance flag
// on: lflbs = 1 (no issue document is required: the finance module has
// settled the sale). Off: an issue document dbj028 of the station serves the
// order, and cjsfs = '1' or cjsfs = '2' with a non-blank invoice number. The
// issue document is an existence test, so a sales order counts once however
// many documents serve it. An unset flag selects nothing.
// Binds: the station when the flag is off, nothing otherwise.
SqlFragment salesSettlementRule(const QString& sale, std::optional<bool> finance, const QString& station);

// End-date rule: the calendar date of `column` as "yyyy/mm/dd" text is at
// most `is_jzrq` (compared as text; the time of day plays no part).
// Binds: is_jzrq.
SqlFragment endDateRule(const SqlConnection& db, const QString& column, const QString& is_jzrq);

// Period rule: the calendar date of `column` as "yyyy/mm/dd" lies between
// `is_qsrq` and `is_jzrq`, both included. Binds: is_qsrq, is_jzrq.
SqlFragment periodRule(const SqlConnection& db, const QString& column, const QString& is_qsrq, const QString& is_jzrq);

// Order type: the first two characters of cwtdh. An order number shorter
// than two characters matches no type.
QString orderType(const QString& order);
// The order type is one of `types` ("0-", "3-", ...), or none of them.
// NULL order numbers match neither.
SqlFragment orderTypeIn(const QString& order, std::initializer_list<const char*> types);
SqlFragment orderTypeNotIn(const QString& order, std::initializer_list<const char*> types);

// What of an order `order` the rules above and the statistics' order
// categories read: orders alike in each of these expressions meet the same
// settled-order, status-1, internal-order and order-type rules and fall in
// the same categories (first service and claim by the flags lsb and lsp).
// The end-date rule reads the date, which is left to each row. On
// PostgreSQL the schema keeps statistics on these expressions together, so
// that the planner expects as many groups as there are shapes of orders.
std::vector<SqlFragment> orderShapeKeys(const QString& order);

// Model group: the order joined to its vehicle model dxl002 (alias `model`)
// on ccxh; an order whose model is not listed joins nothing.
QString modelGroupJoin(const QString& order, const QString& model);
// The model's group code cybcx equals `group` ('1' to '5', '6' for other
// models), compared as text. Binds: group.
SqlFragment modelGroupIs(const QString& model, const QString& group);

// Rate division: a tax-inclusive amount reduced to its net value row by row,
// amount / (1 + rate / 100.00); the rate is divided by 100.00 so that the
// division is decimal. A NULL rate or amount gives NULL for the row.
// Binds: rate.
SqlFragment rateDivision(const QString& amount, const Int& rate);

// The station restriction: `column` (cgsh of the driving table) equals the
// station code. Binds: station.
SqlFragment stationIs(const QString& column, const QString& station);

}  // namespace xl
