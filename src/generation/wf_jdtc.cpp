#include "generation/order_statistics.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"

namespace xl {

namespace {

constexpr int kNamedGroups = 5;  // groups '1' to '5'
constexpr int kOtherModels = 6;  // group '6'

}  // namespace

// Counts by model group. Only the mechanical and body/paint counts and the
// internal work items enter the totals; first services, maintenances and
// repeat repairs are sub-counts of them. An order whose model is not listed
// in dxl002, or whose group is none of '1' to '6', counts nowhere.
ModelGroupCounts::ModelGroupCounts(ReportContext& context, OrderPasses& passes) : v_(context.values) {
  WorkingValues& v = context.values;
  const SqlFragment settled = settledOrder(context);
  const SqlFragment otherModels = modelGroupOrders(kOtherModels);

  AggregatePass& orders = passes.orders();
  for (int i = 1; i <= kNamedGroups; ++i) {
    const SqlFragment group = modelGroupOrders(i);  // ls_cx
    orders.count(v.ii_jdjd[i], {settled, group, mechanicalOrders()});
    orders.count(v.ii_jdbj[i], {settled, group, bodyPaintOrders()});
    orders.count(v.ii_jdsb[i], {settled, group, firstServiceOrders()});
    orders.count(v.ii_jdby[i], {settled, group, maintenanceOrders()});
    orders.count(v.ii_jdcf[i], {settled, group, repeatRepairOrders()});
  }
  orders.count(v.ii_qtjd, {settled, otherModels, mechanicalOrders()});
  orders.count(v.ii_qtbj, {settled, otherModels, bodyPaintOrders()});

  for (int i = 1; i <= kOtherModels; ++i)
    passes.internalItems().count(v.ii_nxtc[i], {modelGroupOrders(i), dispatchedByEnd(context)});
}

void ModelGroupCounts::total(WorkingValues& v) {
  for (int i = 1; i <= kNamedGroups; ++i) {
    for (GroupCounts* counts : {&v.ii_jdjd, &v.ii_jdbj, &v.ii_jdsb, &v.ii_jdby, &v.ii_jdcf, &v.ii_nxtc})
      (*counts)[i] = nullToZero((*counts)[i]);
    v.ii_jd = v.ii_jd + v.ii_jdjd[i] + v.ii_nxtc[i];
    v.ii_bj = v.ii_bj + v.ii_jdbj[i];
  }
  v.ii_nxtc[kOtherModels] = nullToZero(v.ii_nxtc[kOtherModels]);
  v.ii_qtjd = nullToZero(v.ii_qtjd);
  v.ii_qtbj = nullToZero(v.ii_qtbj);
  v.ii_qtjd = v.ii_qtjd + v.ii_nxtc[kOtherModels];
  v.ii_jd = v.ii_qtjd + v.ii_jd;
  v.ii_bj = v.ii_bj + v.ii_qtbj;
  v.ii_zs = v.ii_jd + v.ii_bj;
}

void wf_jdtc(ReportContext& context) { runStatistic<ModelGroupCounts>(context); }

}  // namespace xl
