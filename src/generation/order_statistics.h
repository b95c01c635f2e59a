#pragma once

#include "generation/figure_declarations.h"
#include "generation/order_passes.h"
#include "platform/decimal.h"
#include "window/report_context.h"

namespace xl {

// The statistics over the station's repair orders and their work items.
// Each, when made, adds its figures to the generation's passes; finish(),
// after the passes have run, sets the statistic's working values from them.

// Repair-order counts by order type (wf_adtc).
class OrderTypeCounts {
public:
  static constexpr bool kModelGroups = false;
  OrderTypeCounts(ReportContext& context, OrderPasses& passes);
  void finish() { total(v_); }
  // The counts taken as 0 when NULL and their total ii_zs.
  static void total(WorkingValues& v);

private:
  WorkingValues& v_;
};

// Repair-order counts by model group (wf_jdtc).
class ModelGroupCounts {
public:
  static constexpr bool kModelGroups = true;
  ModelGroupCounts(ReportContext& context, OrderPasses& passes);
  void finish() { total(v_); }
  // The counts taken as 0 when NULL and the totals ii_jd, ii_bj and ii_zs.
  static void total(WorkingValues& v);

private:
  WorkingValues& v_;
};

// Productive hours C, G and I (wf_yxsj).
class RepairTimes {
public:
  static constexpr bool kModelGroups = false;
  RepairTimes(ReportContext& context, OrderPasses& passes);
  void finish();

private:
  WorkingValues& v_;
  const OrderPasses& passes_;
  ProductiveHourFigures figures_;
  FigureSums warranty_;  // id_g, of the orders' or of the items' pass
};

// Labour-hour income C, G and I (wf_gssr).
class LabourIncome {
public:
  static constexpr bool kModelGroups = false;
  LabourIncome(ReportContext& context, OrderPasses& passes);
  void finish();

private:
  WorkingValues& v_;
  const OrderPasses& passes_;
  LabourIncomeFigures figures_;
  FigureSums customer_, warranty_;
};

// Repair parts revenue of maintenance, general repair, body/paint and
// warranty orders (wf_bjsr).
class RepairPartsRevenue {
public:
  static constexpr bool kModelGroups = false;
  RepairPartsRevenue(ReportContext& context, OrderPasses& passes);
  void finish();

private:
  WorkingValues& v_;
  const OrderPasses& passes_;
  RepairPartsRevenueFigures figures_;
  FigureSums maintenance_, generalRepair_, bodyPaint_, warranty_;
};

// One statistic on its own: its passes, run, then its working values.
template <typename Statistic>
void runStatistic(ReportContext& context) {
  OrderPasses passes(context, Statistic::kModelGroups);
  Statistic statistic(context, passes);
  passes.run(context.sqlca);
  statistic.finish();
}

}  // namespace xl
