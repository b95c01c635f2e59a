#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "generation/statistics.h"
#include "platform/aggregate_pass.h"

namespace xl {

namespace {

constexpr int kNamedGroups = 5;  // groups '1' to '5'
constexpr int kOtherModels = 6;  // group '6'

}  // namespace

// Counts by model group. Only the mechanical and body/paint counts and the
// internal work items enter the totals; first services, maintenances and
// repeat repairs are sub-counts of them. An order whose model is not listed
// in dxl002, or whose group is none of '1' to '6', counts nowhere.
void wf_jdtc(ReportContext& context) {
  WorkingValues& v = context.values;
  const SqlFragment otherModels = modelGroupOrders(kOtherModels);

  AggregatePass settled(stationOrders(context, modelJoin(), settledOrder(context)));
  for (int i = 1; i <= kNamedGroups; ++i) {
    const SqlFragment group = modelGroupOrders(i);  // ls_cx
    settled.count(v.ii_jdjd[i], group && mechanicalOrders());
    settled.count(v.ii_jdbj[i], group && bodyPaintOrders());
    settled.count(v.ii_jdsb[i], group && firstServiceOrders());
    settled.count(v.ii_jdby[i], group && maintenanceOrders());
    settled.count(v.ii_jdcf[i], group && repeatRepairOrders());
  }
  settled.count(v.ii_qtjd, otherModels && mechanicalOrders());
  settled.count(v.ii_qtbj, otherModels && bodyPaintOrders());
  settled.run(context.sqlca);

  AggregatePass internal(internalOrderItems(context, modelJoin()));
  for (int i = 1; i <= kOtherModels; ++i) internal.count(v.ii_nxtc[i], modelGroupOrders(i) && dispatchedByEnd(context));
  internal.run(context.sqlca);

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

}  // namespace xl
