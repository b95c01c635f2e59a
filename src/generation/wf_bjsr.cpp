/*
 * Sums repair parts revenue for four kinds of orders in the shared orders' pass. Construction
 * registers the sums and so must come before the pass runs; finish() collects them afterwards.
 */
#include "generation/order_statistics.h"
#include "generation/statistics.h"

namespace xl {

// The customer figures stay NULL when no order qualifies; the generation
// master turns them into 0.
RepairPartsRevenue::RepairPartsRevenue(ReportContext& context, OrderPasses& passes)
    : v_(context.values),
      passes_(passes),
      figures_(repairPartsRevenueFigures(context)),
      maintenance_(figures_.id_bjby, passes.passOfTable()),
      generalRepair_(figures_.id_ybbj, passes.passOfTable()),
      bodyPaint_(figures_.id_bjbj, passes.passOfTable()),
      warranty_(figures_.id_spbj, passes.passOfTable()) {}

void RepairPartsRevenue::finish() {
  WorkingValues& v = v_;
  // If the orders were not read, the targets keep their earlier values.
  if (passes_.read(FigureTable::Orders)) {
    v.id_bjby = maintenance_.value();
    v.id_ybbj = generalRepair_.value();
    v.id_bjbj = bodyPaint_.value();
    v.id_spbj = warranty_.value();
  }
  // Runs even after a failed read.
  v.id_spbj = nullToZero(v.id_spbj);
}

void wf_bjsr(ReportContext& context) { runStatistic<RepairPartsRevenue>(context); }

}  // namespace xl
