#pragma once

#include "generation/figure_declaration.h"
#include "window/report_context.h"

#include <vector>

namespace xl {

// The generated figures of each statistic, declared once: the generation
// registers them on its passes and the lists of their rows are built from
// them. Each is declared under the station's settings as the context holds
// them (report type, repair-time method, tax flags, the host's period).

inline constexpr int kNamedModelGroups = 5;  // groups '1' to '5'
inline constexpr int kOtherModels = 6;       // group '6'

// Repair-order counts by order type. The generation takes each as 0 when
// NULL; their total ii_zs is no figure of its own.
struct OrderTypeCountFigures {
  FigureDeclaration ii_sb, ii_by, ii_sp, ii_yb, ii_bj, ii_nx, ii_pdi, ii_fg;
};
OrderTypeCountFigures orderTypeCountFigures(const ReportContext& context);

// Repair-order counts by model group, groups 1 to 5 at [0] to [4]. The
// generation takes each as 0 when NULL and adds up the totals: the other
// models' mechanical repairs with their internal items ii_qtjd, ii_jd and
// ii_bj, declared as the sums of the figures they add.
struct ModelGroupCountFigures {
  std::vector<FigureDeclaration> mechanical, bodyPaint, firstService, maintenance, repeatRepair;
  std::vector<FigureDeclaration> internalItems;  // groups 1 to 6: ii_nxtc
  FigureDeclaration otherMechanicalOrders;       // what ii_qtjd counts before the internal items
  FigureDeclaration ii_qtbj;
  FigureDeclaration ii_qtjd, ii_jd, ii_bj;
};
ModelGroupCountFigures modelGroupCountFigures(const ReportContext& context);

// Productive hours by the station's repair-time method. The generation
// takes each as 0 when NULL and adds up id_c and id_i, declared as the sums
// of the figures they add.
struct ProductiveHourFigures {
  FigureDeclaration id_bygs, id_ybgs, id_bjgs, id_g, id_pdigs, id_nxgs;
  FigureDeclaration id_c, id_i;
};
ProductiveHourFigures productiveHourFigures(const ReportContext& context);

// Labour income C and G, each taken as 0 when NULL; the labour income I is
// set to 0 and no figure.
struct LabourIncomeFigures {
  FigureDeclaration id_gssrc, id_gssrg;
};
LabourIncomeFigures labourIncomeFigures(const ReportContext& context);

// Repair parts revenue, each taken as 0 when NULL; id_wxbj, declared as the
// sum of the four, is added up from them.
struct RepairPartsRevenueFigures {
  FigureDeclaration id_bjby, id_ybbj, id_bjbj, id_spbj;
  FigureDeclaration id_wxbj;
};
RepairPartsRevenueFigures repairPartsRevenueFigures(const ReportContext& context);

// The parts retail revenue and costs, the stock and the purchase orders,
// each taken as 0 when NULL.
struct PartsFigures {
  FigureDeclaration id_bjlse, id_bjcgcb, id_wxcgcb, id_bjkcje, id_kcpz, id_dhcs;
};
PartsFigures partsFigures();

}  // namespace xl
