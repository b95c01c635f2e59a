#pragma once

#include "forms/display_format.h"
#include "generation/figure_declaration.h"
#include "insight/figure_row_kinds.h"
#include "platform/decimal.h"
#include "platform/sql_fragment.h"
#include "window/report_context.h"

#include <QString>
#include <vector>

namespace xl {

// A column summed by a figure, added or taken off.
struct Measure {
  int sign;  // +1 or -1
  SqlFragment expression;
};

// One part of a generated figure: the rows of one of the generation's
// passes that meet the figure's own condition, counted, or with each
// measure summed on its own and the sums combined (NULL as soon as one sum
// is NULL, as the generation combines them).
struct FigurePart {
  SqlFragment rows;               // FROM and WHERE of the pass, as the generation reads it
  SqlFragment condition;          // the statistic's own condition; empty: every row of the pass
  std::vector<Measure> measures;  // empty: the rows are counted
  RowKind kind;                   // what the rows are, for their list

  // The part's figure from the sums of its measures, in their order (from
  // the row count for a count); NULL stays NULL.
  Decimal combined(const std::vector<Decimal>& sums) const;
};

// A figure that the generation computes from the operational tables: the
// sum of its parts, a part over no rows taken as 0, as the generation does.
struct GeneratedFigure : FigurePlace {
  std::vector<FigurePart> parts;
  // The format of its field on the page, which its rows' amounts and its
  // total are shown in; "[general]" until the page's is known
  // (figuresOfWindow()).
  DisplayFormat format;

  bool isCount() const { return parts.front().measures.empty(); }
};

// The figures of a generation for the station's report type, repair-time
// method and the host's period, in the order of the pages, their rows of
// `kinds`: the generation's own declarations of them.
std::vector<GeneratedFigure> generatedFigures(const ReportContext& context, const RowKinds& kinds);
// The figure of that name, or of that field of form dw_<form>; null if none.
const GeneratedFigure* findFigure(const std::vector<GeneratedFigure>& figures, const QString& name);
const GeneratedFigure* findFigure(const std::vector<GeneratedFigure>& figures, int form, const QString& field);

}  // namespace xl
