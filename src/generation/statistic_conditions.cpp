/*
 * Defines which orders and work items count towards each statistic, as SQL conditions, and the row
 * shapes that group rows the conditions cannot tell apart. Larger conditions are composed from
 * smaller ones, so a change to a basic one reaches its users. Conditions and shapes must stay in
 * step: a column that a condition newly reads must also be part of the matching shape.
 */
#include "generation/statistic_conditions.h"

#include "model/filters.h"
#include "model/report_codes.h"

namespace xl {

namespace {

// Must stay "o", since raw conditions such as "o.lsb = 1" spell the alias out.
const QString kOrder = QStringLiteral("o");

}  // namespace

SqlFragment firstServiceOrders() { return orderTypeIn(kOrder, {kFirstServiceType}) || "o.lsb = 1"; }
SqlFragment warrantyClaimOrders() { return orderTypeIn(kOrder, {kWarrantyClaimType}) || "o.lsp = 1"; }
SqlFragment maintenanceOrders() { return orderTypeIn(kOrder, {kMaintenanceType}); }
SqlFragment generalRepairOrders() {
  return orderTypeIn(kOrder, {kGeneralRepairType3, kGeneralRepairType4, kGeneralRepairType7});
}
SqlFragment bodyPaintOrders() { return orderTypeIn(kOrder, {kBodyPaintType}); }
SqlFragment repeatRepairOrders() { return orderTypeIn(kOrder, {kRepeatRepairType}); }
SqlFragment preDeliveryOrders() { return orderTypeIn(kOrder, {kPreDeliveryType}); }
SqlFragment mechanicalOrders() { return orderTypeNotIn(kOrder, {kBodyPaintType}); }
SqlFragment modelGroupOrders(int group) { return modelGroupIs(QStringLiteral("m"), QString::number(group)); }

SqlFragment customerLabourOrders(const SqlFragment& settled) {
  return settled &&
         orderTypeNotIn(kOrder, {kFirstServiceType, kWarrantyClaimType, kRepeatRepairType, kPreDeliveryType});
}
SqlFragment warrantyOrders() { return orderTypeIn(kOrder, {kFirstServiceType, kWarrantyClaimType}); }
// The brackets keep the OR whole beside an AND; without them "x AND lsp = 1 OR lsb = 1" would take
// every order with lsb = 1.
SqlFragment flaggedOrders() { return "(o.lsp = 1 OR o.lsb = 1)"; }
SqlFragment flaggedOtherOrders() {
  return orderTypeNotIn(kOrder, {kFirstServiceType, kWarrantyClaimType}) && flaggedOrders();
}

// Two comparisons rather than a list: SQLite tests a list through a lookup
// table, several times slower per item, for the same items.
SqlFragment otherWorkItems() { return "NOT (i.cxz = '1' OR i.cxz = '2')"; }

SqlFragment warrantyHourOrders() {
  return statusOneRule(kOrder) && orderTypeIn(kOrder, {kFirstServiceType, kWarrantyClaimType});
}
SqlFragment warrantyItemOrders() {
  return statusOneRule(kOrder) && orderTypeNotIn(kOrder, {kFirstServiceType, kWarrantyClaimType});
}
SqlFragment warrantyWorkItems() { return "(i.cxz = '1' OR i.cxz = '2')"; }

SqlFragment warrantyHours(bool itemTimes) {
  if (!itemTimes) return warrantyHourOrders();
  // On status-1 orders with item times, a "0-" order counts items of nature '1' and '3' alike, a
  // "2-" order just the one of nature '1'.
  return warrantyHourOrders() || (warrantyItemOrders() && warrantyWorkItems());
}

RowShape orderShape() { return {kOrder, orderShapeKeys(kOrder)}; }

RowShape orderShapeByModelGroup() {
  RowShape shape = orderShape();
  shape.keys.push_back(SqlFragment("m.cybcx"));
  return shape;
}

// Keyed by o.ccxh because m is not joined in the pass itself; two models of one group therefore
// form separate shapes.
RowShape orderShapeByModel(const SqlFragment& modelRows) {
  RowShape shape = orderShape();
  shape.keys.push_back(SqlFragment("o.ccxh"));
  shape.classifiedRows = modelRows;
  return shape;
}

RowShape workItemShape() {
  RowShape shape{QStringLiteral("i"), orderShape().keys};
  // Items of one order can differ in nature, so the order's keys alone would not separate warranty
  // items from others.
  shape.keys.push_back(SqlFragment("i.cxz"));
  return shape;
}

}  // namespace xl
