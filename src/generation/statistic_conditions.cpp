#include "generation/statistic_conditions.h"

#include "model/filters.h"

namespace xl {

namespace {

const QString kOrder = QStringLiteral("o");

}  // namespace

SqlFragment firstServiceOrders() { return orderTypeIn(kOrder, {"0-"}) || "o.lsb = 1"; }
SqlFragment warrantyClaimOrders() { return orderTypeIn(kOrder, {"1-"}) || "o.lsp = 1"; }
SqlFragment maintenanceOrders() { return orderTypeIn(kOrder, {"2-"}); }
SqlFragment generalRepairOrders() { return orderTypeIn(kOrder, {"3-", "4-", "7-"}); }
SqlFragment bodyPaintOrders() { return orderTypeIn(kOrder, {"5-"}); }
SqlFragment repeatRepairOrders() { return orderTypeIn(kOrder, {"6-"}); }
SqlFragment preDeliveryOrders() { return orderTypeIn(kOrder, {"8-"}); }
SqlFragment mechanicalOrders() { return orderTypeNotIn(kOrder, {"5-"}); }
SqlFragment modelGroupOrders(int group) { return modelGroupIs(QStringLiteral("m"), QString::number(group)); }

SqlFragment customerLabourOrders(const SqlFragment& settled) {
  return settled && orderTypeNotIn(kOrder, {"0-", "1-", "6-", "8-"});
}
SqlFragment warrantyOrders() { return orderTypeIn(kOrder, {"0-", "1-"}); }
SqlFragment flaggedOrders() { return "(o.lsp = 1 OR o.lsb = 1)"; }
SqlFragment flaggedOtherOrders() { return orderTypeNotIn(kOrder, {"0-", "1-"}) && flaggedOrders(); }

SqlFragment otherWorkItems() { return "i.cxz NOT IN ('1', '2')"; }

SqlFragment warrantyHours(bool itemTimes) {
  const SqlFragment statusOne = statusOneRule(kOrder);
  if (!itemTimes) return statusOne && orderTypeIn(kOrder, {"0-", "1-"});
  return statusOne &&
         (orderTypeIn(kOrder, {"0-", "1-"}) || (orderTypeNotIn(kOrder, {"0-", "1-"}) && "i.cxz IN ('1', '2')"));
}

}  // namespace xl
