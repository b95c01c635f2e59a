/*
 * Sums the hours by kind over the order passes and derives id_c and id_i from them in finish().
 * Five sums go straight into the working values, while id_g is held in warranty_ until then.
 */
#include "generation/order_statistics.h"
#include "generation/statistics.h"

namespace xl {

RepairTimes::RepairTimes(ReportContext& context, OrderPasses& passes)
    : v_(context.values),
      passes_(passes),
      figures_(productiveHourFigures(context)),
      warranty_(figures_.id_g, passes.passOfTable()) {
  WorkingValues& v = context.values;
  const PassOfTable passOf = passes.passOfTable();
  addFigure(figures_.id_bygs, passOf, v.id_bygs);
  addFigure(figures_.id_ybgs, passOf, v.id_ybgs);
  addFigure(figures_.id_bjgs, passOf, v.id_bjgs);
  addFigure(figures_.id_pdigs, passOf, v.id_pdigs);
  addFigure(figures_.id_nxgs, passOf, v.id_nxgs);
}

void RepairTimes::finish() {
  WorkingValues& v = v_;
  if (passes_.read(figures_.id_g.parts.front().table)) v.id_g = warranty_.value();
  // Nulls are replaced before the additions, so that a kind without hours counts as 0 in id_c and
  // id_i.
  for (Decimal* d : {&v.id_bygs, &v.id_ybgs, &v.id_bjgs, &v.id_nxgs, &v.id_pdigs, &v.id_g}) *d = nullToZero(*d);
  v.id_c = v.id_bygs + v.id_ybgs + v.id_bjgs;
  v.id_i = v.id_nxgs + v.id_pdigs;
}

void wf_yxsj(ReportContext& context) { runStatistic<RepairTimes>(context); }

}  // namespace xl
