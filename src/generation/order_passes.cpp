#include "generation/order_passes.h"

#include "generation/repair_order_rows.h"
#include "model/filters.h"
#include "model/report_codes.h"

namespace xl {

namespace {

// Orders that a statistic over settled or status-1 orders takes.
SqlFragment settledOrStatusOne(const ReportContext& context) {
  return settledOrder(context) || statusOneRule(QStringLiteral("o"));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : orders_(stationOrders(context, modelGroups ? listedModelJoin() : QString(), settledOrStatusOne(context))),
      items_(stationOrderItems(context, modelGroups ? listedModelJoin() : QString(),
                               context.values.ii_jsff == Int(0) ? SqlFragment() : settledOrStatusOne(context))) {}

bool OrderPasses::run(SqlConnection& db) {
  ordersRead_ = orders_.run(db);
  const bool itemsRead = items_.run(db);
  return ordersRead_ && itemsRead;
}

}  // namespace xl
