/*
 * Composes the SQL for reading a station's repair orders and their work items. The station test is
 * shared, while each caller-facing function adds its own date or order rule. Aliases o, i and m
 * link these rows to the conditions applied to them.
 */
#include "generation/repair_order_rows.h"

#include "model/filters.h"

namespace xl {

namespace {

// Ends inside an open WHERE clause, so callers extend it with " AND ".
SqlFragment ordersOfStation(const ReportContext& context, const QString& joins) {
  return SqlFragment(QStringLiteral("FROM dxl013 o %1 WHERE ").arg(joins)) +
         stationIs(QStringLiteral("o.cgsh"), context.host.gs_yhssgsh);
}

}  // namespace

SqlFragment stationOrders(const ReportContext& context, const QString& joins, const SqlFragment& rule) {
  return ordersOfStation(context, joins) + " AND " +
         (endDateRule(context.sqlca, QStringLiteral("o.djsrq"), context.values.is_jzrq) && rule);
}

// Tests neither settlement date nor order rule, so it can yield orders that stationOrders() leaves
// out.
SqlFragment stationOrderNumbers(const ReportContext& context) {
  return SqlFragment("SELECT o.nsxh FROM dxl013 o WHERE ") +
         stationIs(QStringLiteral("o.cgsh"), context.host.gs_yhssgsh);
}

SqlFragment settledOrder(const ReportContext& context) {
  return settledOrderRule(QStringLiteral("o"), context.host.gb_cwaz);
}

SqlFragment internalOrderItems(const ReportContext& context, const QString& joins) {
  return ordersOfStation(context, joins + u' ' + itemsJoin()) + " AND " + internalOrderRule(QStringLiteral("o"));
}

SqlFragment dispatchedByEnd(const ReportContext& context) {
  return endDateRule(context.sqlca, QStringLiteral("i.dpgrq"), context.values.is_jzrq);
}

QString itemsJoin() { return QStringLiteral("JOIN dxl014 i ON i.nsxh = o.nsxh"); }

QString modelJoin() { return modelGroupJoin(QStringLiteral("o"), QStringLiteral("m")); }

// Relies on the text of modelJoin() starting with the word JOIN.
QString listedModelJoin() { return QStringLiteral("LEFT ") + modelJoin(); }

}  // namespace xl
