#include "generation/order_statistics.h"
#include "generation/statistics.h"

namespace xl {

// Counts by order type. An order can fall into two categories (a "2-" order
// with lsb = 1 is a maintenance and a first service) and then counts in
// both, and twice in the total.
OrderTypeCounts::OrderTypeCounts(ReportContext& context, OrderPasses& passes) : v_(context.values) {
  WorkingValues& v = context.values;
  const OrderTypeCountFigures f = orderTypeCountFigures(context);
  const PassOfTable passOf = passes.passOfTable();
  addFigure(f.ii_sb, passOf, v.ii_sb);
  addFigure(f.ii_sp, passOf, v.ii_sp);
  addFigure(f.ii_by, passOf, v.ii_by);
  addFigure(f.ii_yb, passOf, v.ii_yb);
  addFigure(f.ii_bj, passOf, v.ii_bj);
  addFigure(f.ii_fg, passOf, v.ii_fg);
  addFigure(f.ii_pdi, passOf, v.ii_pdi);
  addFigure(f.ii_nx, passOf, v.ii_nx);
}

void OrderTypeCounts::total(WorkingValues& v) {
  for (Int* count : {&v.ii_sb, &v.ii_sp, &v.ii_by, &v.ii_yb, &v.ii_bj, &v.ii_fg, &v.ii_pdi, &v.ii_nx})
    *count = nullToZero(*count);
  v.ii_zs = v.ii_sb + v.ii_by + v.ii_sp + v.ii_yb + v.ii_bj + v.ii_fg + v.ii_pdi + v.ii_nx;
}

void wf_adtc(ReportContext& context) { runStatistic<OrderTypeCounts>(context); }

}  // namespace xl
