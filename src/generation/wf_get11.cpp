#include "engine/aggregate_pass.h"
#include "generation/figure_declarations.h"
#include "generation/master_steps.h"
#include "generation/order_statistics.h"
#include "generation/page_writes.h"
#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "generation/statistics.h"
#include "model/number_check.h"
#include "model/report_codes.h"
#include "model/station_rows.h"

#include <optional>

namespace xl {

namespace {

// The settled sales orders (alias s); on SQLite each keeps its class by its
// number for its lines (settledSalesLines()). SQLite scans the sales orders
// of a station alone in its file (NOT INDEXED) and reads those of one
// beside other stations through the station index, as its planner chooses
// with statistics and not without them.
OwnRows settledSales(const ReportContext& c, bool sharedSales) {
  if (c.sqlca.dialect() == Dialect::Sqlite)
    return OwnRows(settledSalesOrders(c, sharedSales ? QString() : QStringLiteral("NOT INDEXED")))
        .keepingClassesBy(SqlFragment("s.cxsdh"), KeyKind::Texts);
  return settledSalesOrders(c);
}

// The lines (alias l) of the settled sales orders of `sales`. SQLite reads
// the lines alone, each in the class of its sales order that the pass over
// the sales orders leaves behind by their number: its join would search
// the lines' key index for every sales order; beside other stations it
// reads only the lines of the station's sales orders, by their numbers.
// PostgreSQL joins them.
AggregatePass settledSalesLines(const ReportContext& c, AggregatePass& sales, bool sharedSales) {
  if (c.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(AttributedRows{ownedRows(c.sqlca, sharedSales, QStringLiteral("dbj034"), QStringLiteral("l"),
                                                  QStringLiteral("cxsdh"), stationSalesNumbers(c))
                                            .rows,
                                        SqlFragment("l.cxsdh"), sales});
  return AggregatePass(settledSalesOrders(c, salesLinesJoin()));
}

}  // namespace

void wf_get11(ReportContext& c) {
  WorkingValues& v = c.values;

  // The statistics over the orders and their work items share one pass over
  // each table; they take their values from it in the order they were once
  // run in. The counts are those of the station's report type; any other
  // type has neither.
  v.ii_jd = 0;
  v.ii_bj = 0;
  const bool countsByOrderType = v.ii_bs == Int(kReportTypeByOrderType);     // wf_adtc
  const bool countsByModelGroup = v.ii_bs == Int(kReportTypePerModelGroup);  // wf_jdtc
  OrderPasses passes(c, countsByModelGroup);
  std::optional<OrderTypeCounts> orderTypeCounts;
  std::optional<ModelGroupCounts> modelGroupCounts;
  if (countsByOrderType) orderTypeCounts.emplace(c, passes);
  if (countsByModelGroup) modelGroupCounts.emplace(c, passes);
  RepairTimes repairTimes(c, passes);
  LabourIncome labourIncome(c, passes);
  RepairPartsRevenue repairPartsRevenue(c, passes);
  // Parts retail revenue and the cost of the parts sold retail; the stock
  // value, the stocked part numbers and the purchase orders of the period.
  // They read beside the orders.
  const bool sharedSales =
      c.sqlca.dialect() == Dialect::Sqlite && holdsOtherStations(c.sqlca, QStringLiteral("dbj033"), c.host.gs_yhssgsh);
  AggregatePass sales(settledSales(c, sharedSales));
  AggregatePass salesLines = settledSalesLines(c, sales, sharedSales);
  AggregatePass stock(stationStock(c));
  AggregatePass stocked(stockedPartNumbers(c));
  AggregatePass purchases(periodPurchaseOrders(c));
  // The passes test the number columns of the tables they read (the stocked
  // part numbers and the purchase orders read none).
  const Dialect dialect = c.sqlca.dialect();
  sales.checkNumbers(numberChecks(dialect, QStringLiteral("dbj033"), QStringLiteral("s")));
  salesLines.checkNumbers(numberChecks(dialect, QStringLiteral("dbj034"), QStringLiteral("l")));
  stock.checkNumbers(numberChecks(dialect, QStringLiteral("dbj030"), QStringLiteral("k")));
  const PassOfTable passOf = [&](FigureTable table) -> AggregatePass& {
    switch (table) {
      case FigureTable::SalesOrders:
        return sales;
      case FigureTable::SalesLines:
        return salesLines;
      case FigureTable::Stock:
        return stock;
      case FigureTable::StockedParts:
        return stocked;
      case FigureTable::PurchaseOrders:
        return purchases;
      default:
        return passes.pass(table);
    }
  };
  const PartsFigures parts = partsFigures();
  FigureSums retail(parts.id_bjlse, passOf);
  addFigure(parts.id_bjcgcb, passOf, v.id_bjcgcb);
  addFigure(parts.id_wxcgcb, passOf, v.id_wxcgcb);
  addFigure(parts.id_bjkcje, passOf, v.id_bjkcje);
  addFigure(parts.id_kcpz, passOf, v.id_kcpz);
  addFigure(parts.id_dhcs, passOf, v.id_dhcs);
  bool salesRead = false;
  passes.run(c.sqlca, {[&](SqlConnection& on) {
                         salesRead = sales.run(on);
                         salesLines.run(on);
                         // Not kept while the items and issue lines read.
                         sales.releaseRowClasses();
                       },
                       [&](SqlConnection& on) {
                         stock.run(on);
                         stocked.run(on);
                         purchases.run(on);
                       }});
  if (orderTypeCounts) orderTypeCounts->finish();
  if (modelGroupCounts) modelGroupCounts->finish();

  readMonthAndProfile(c);

  // Repair times, then labour income.
  repairTimes.finish();
  labourIncome.finish();

  addHoursYearToDate(c);

  // Parts retail revenue and repair parts revenue.
  if (salesRead) v.id_bjlse = retail.value();
  repairPartsRevenue.finish();

  combinePartsFigures(v);
  finishPartsFigures(c);
}

}  // namespace xl
