#include "generation/order_statistics.h"
#include "generation/statistics.h"

namespace xl {

// Counts by model group. Only the mechanical and body/paint counts and the
// internal work items enter the totals; first services, maintenances and
// repeat repairs are sub-counts of them. An order whose model is not listed
// in dxl002, or whose group is none of '1' to '6', counts nowhere.
ModelGroupCounts::ModelGroupCounts(ReportContext& context, OrderPasses& passes) : v_(context.values) {
  WorkingValues& v = context.values;
  const ModelGroupCountFigures f = modelGroupCountFigures(context);
  const PassOfTable passOf = passes.passOfTable();
  for (size_t g = 0; g < kNamedModelGroups; ++g) {
    addFigure(f.mechanical[g], passOf, v.ii_jdjd[g + 1]);
    addFigure(f.bodyPaint[g], passOf, v.ii_jdbj[g + 1]);
    addFigure(f.firstService[g], passOf, v.ii_jdsb[g + 1]);
    addFigure(f.maintenance[g], passOf, v.ii_jdby[g + 1]);
    addFigure(f.repeatRepair[g], passOf, v.ii_jdcf[g + 1]);
  }
  addFigure(f.otherMechanicalOrders, passOf, v.ii_qtjd);
  addFigure(f.ii_qtbj, passOf, v.ii_qtbj);
  for (size_t g = 0; g < kOtherModels; ++g) addFigure(f.internalItems[g], passOf, v.ii_nxtc[g + 1]);
}

void ModelGroupCounts::total(WorkingValues& v) {
  for (int i = 1; i <= kNamedModelGroups; ++i) {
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
