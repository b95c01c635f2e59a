#include "generation/repair_order_rows.h"

#include "model/filters.h"

namespace xl {

SqlFragment stationOrders(const ReportContext& context, const QString& joins, const SqlFragment& rule,
                          const QString& dateColumn) {
  SqlFragment from(QStringLiteral("FROM dxl013 o %1 WHERE ").arg(joins));
  return from + (stationIs(QStringLiteral("o.cgsh"), context.host.gs_yhssgsh) &&
                 endDateRule(context.sqlca, dateColumn, context.values.is_jzrq) && rule);
}

SqlFragment settledOrder(const ReportContext& context) {
  return settledOrderRule(QStringLiteral("o"), context.host.gb_cwaz);
}

SqlFragment internalOrderItems(const ReportContext& context, const QString& joins) {
  return stationOrders(context, joins + u' ' + itemsJoin(), internalOrderRule(QStringLiteral("o")),
                       QStringLiteral("i.dpgrq"));
}

QString itemsJoin() { return QStringLiteral("JOIN dxl014 i ON i.nsxh = o.nsxh"); }

QString modelJoin() { return modelGroupJoin(QStringLiteral("o"), QStringLiteral("m")); }

}  // namespace xl
