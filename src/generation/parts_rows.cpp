/*
 * Builds the SQL text behind the parts figures: the rows to read, the joins to their lines and the
 * expressions summed over them. No statement runs here. The pieces fit together by table alias
 * alone, so an expression needs rows whose FROM or join sets its alias.
 */
#include "generation/parts_rows.h"

#include "model/filters.h"
#include "model/number_check.h"

namespace xl {

SqlFragment settledSalesOrders(const ReportContext& context, const QString& joins) {
  // The joins stand directly after the alias, so wf_get11 can also pass a table hint such as NOT
  // INDEXED there. The rules are bracketed because + binds tighter than &&.
  return SqlFragment(QStringLiteral("FROM dbj033 s %1 WHERE ").arg(joins)) +
         (stationIs(QStringLiteral("s.cgsh"), context.host.gs_yhssgsh) &&
          salesSettlementRule(QStringLiteral("s"), context.host.gb_cwaz, context.host.gs_yhssgsh) &&
          endDateRule(context.sqlca, QStringLiteral("s.dfkrq"), context.values.is_jzrq));
}

SqlFragment stationSalesNumbers(const ReportContext& context) {
  return SqlFragment("SELECT s.cxsdh FROM dbj033 s WHERE ") +
         stationIs(QStringLiteral("s.cgsh"), context.host.gs_yhssgsh);
}

QString salesLinesJoin() { return QStringLiteral("JOIN dbj034 l ON l.cxsdh = s.cxsdh"); }

// An order row repeats for each issue line: two documents of three lines give six rows.
QString issueLinesJoin() {
  return QStringLiteral("JOIN dbj028 d ON d.nsxh = o.nsxh JOIN dbj029 l ON l.crcdh = d.crcdh");
}

OwnerLink issueDocumentsLink() {
  return {SqlFragment("FROM dbj028 d"), SqlFragment("d.crcdh"), KeyKind::Texts, SqlFragment("d.nsxh"),
          numberChecks(Dialect::Sqlite, QStringLiteral("dbj028"), QStringLiteral("d"))};
}

SqlFragment stationStock(const ReportContext& context) {
  return SqlFragment("FROM dbj030 k WHERE ") + stationIs(QStringLiteral("k.cgsh"), context.host.gs_yhssgsh);
}

SqlFragment stockedPartNumbers(const ReportContext& context) {
  return SqlFragment("FROM v_xl314 v WHERE ") + stationIs(QStringLiteral("v.cgsh"), context.host.gs_yhssgsh);
}

SqlFragment periodPurchaseOrders(const ReportContext& context) {
  return SqlFragment("FROM dbj022 p WHERE ") +
         (stationIs(QStringLiteral("p.cgsh"), context.host.gs_yhssgsh) &&
          periodRule(context.sqlca, QStringLiteral("p.dddrq"), context.values.is_qsrq, context.values.is_jzrq));
}

SqlFragment salesAmount() { return "s.nje"; }
SqlFragment salesTax() { return "s.nse"; }
// 3 sold at a unit cost of 20 give 60; a NULL factor gives NULL, which SUM skips.
SqlFragment soldPartsCost() { return "l.nxssl * l.ncbdj"; }
SqlFragment issuedPartsCost() { return "l.ncbdj * l.nrcsl"; }
SqlFragment stockValue() { return "k.ndj * k.nkcsl"; }

}  // namespace xl
