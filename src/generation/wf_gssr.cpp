/*
 * Gathers the labour income figures id_gssrc and id_gssrg over the order passes; finish() then
 * moves them into the working values and sets id_gssri to 0.
 */
#include "generation/order_statistics.h"
#include "generation/statistics.h"

namespace xl {

// Labour income C (customers), G (warranty) and I (other departments).
LabourIncome::LabourIncome(ReportContext& context, OrderPasses& passes)
    : v_(context.values),
      passes_(passes),
      figures_(labourIncomeFigures(context)),
      customer_(figures_.id_gssrc, passes.passOfTable()),
      warranty_(figures_.id_gssrg, passes.passOfTable()) {}

void LabourIncome::finish() {
  WorkingValues& v = v_;
  // Without a reading of the orders both fields keep their earlier values, and only a null becomes
  // 0.
  if (passes_.read(FigureTable::Orders)) {
    v.id_gssrc = customer_.value();
    v.id_gssrg = warranty_.value();
  }
  v.id_gssrc = nullToZero(v.id_gssrc);
  v.id_gssrg = nullToZero(v.id_gssrg);
  v.id_gssri = 0;
}

void wf_gssr(ReportContext& context) { runStatistic<LabourIncome>(context); }

}  // namespace xl
