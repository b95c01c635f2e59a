/*
 * Turns the declarations of generated figures into a list that can be searched and explained to a
 * reader. For each part of a figure it resolves the table to its rows for the given context, joins
 * the conditions into one and attaches the wording for that kind of row. The report type decides
 * which count figures are listed; hours, labour, parts and repair figures are listed for every
 * type. The lookups then find a figure by name or by form and field, and combined() turns a part's
 * separate sums into its value.
 */
#include "insight/figure_catalogue.h"

#include "generation/figure_declarations.h"
#include "model/report_codes.h"

namespace xl {

namespace {

// What the rows of `table` are in a list.
const RowKind& rowKindOf(const RowKinds& k, FigureTable table) {
  // There is no default case, so compilers that check enum switches can point out a table added
  // later. Order items and internal items share one kind of row.
  switch (table) {
    case FigureTable::Orders:
      return k.repairOrders;
    case FigureTable::OrderItems:
    case FigureTable::InternalItems:
      return k.workItems;
    case FigureTable::IssueLines:
      return k.issueLines;
    case FigureTable::SalesOrders:
      return k.salesOrders;
    case FigureTable::SalesLines:
      return k.salesLines;
    case FigureTable::Stock:
      return k.stock;
    case FigureTable::StockedParts:
      return k.stockedParts;
    case FigureTable::PurchaseOrders:
      return k.purchaseOrders;
  }
  Q_UNREACHABLE();
}

// The part's conditions on its rows and on their order, as one.
SqlFragment conditionOf(const DeclaredPart& part) {
  SqlFragment condition;
  for (const AllOf* conditions : {&part.conditions, &part.orderConditions})
    for (const SqlFragment& c : conditions->conditions()) condition = condition.isEmpty() ? c : condition && c;
  return condition;
}

// Collects figures in the order they are added. It keeps references to the context and the kinds,
// so both must outlive it; here it stays local to generatedFigures.
class Catalogue {
public:
  Catalogue(const ReportContext& context, const RowKinds& kinds) : context_(context), kinds_(kinds) {}

  void add(const FigureDeclaration& figure) {
    // Starts from a copy of the whole declaration; its parts are then added in resolved form.
    GeneratedFigure listed{figure, {}};
    for (const DeclaredPart& part : figure.parts) {
      std::vector<Measure> measures;
      for (const SignedMeasure& measure : part.measures) measures.push_back({measure.sign, measure.expression});
      listed.parts.push_back(
          {figureTableRows(context_, part.table), conditionOf(part), measures, rowKindOf(kinds_, part.table)});
    }
    figures_.push_back(std::move(listed));
  }

  // Callable only on an expiring catalogue, because it moves the list out instead of copying it.
  std::vector<GeneratedFigure> figures() && { return std::move(figures_); }

private:
  const ReportContext& context_;
  const RowKinds& kinds_;
  std::vector<GeneratedFigure> figures_;
};

}  // namespace

Decimal FigurePart::combined(const std::vector<Decimal>& sums) const {
  // Expects one sum per measure in the same order, or a single one when the part has no measures.
  Q_ASSERT(sums.size() == std::max<size_t>(measures.size(), 1));
  if (measures.empty()) return sums.front();
  Decimal value = 0;
  // Signs +, - and + with sums 100, 30 and 5 give 75. Any sign that is not positive subtracts.
  for (size_t k = 0; k < measures.size(); ++k) value = measures[k].sign > 0 ? value + sums[k] : value - sums[k];
  return value;
}

std::vector<GeneratedFigure> generatedFigures(const ReportContext& context, const RowKinds& kinds) {
  Catalogue catalogue(context, kinds);
  // The two branches exclude each other; a report type that matches neither gets no count figures.
  if (context.values.ii_bs == Int(kReportTypeByOrderType)) {
    const OrderTypeCountFigures f = orderTypeCountFigures(context);
    for (const FigureDeclaration* figure :
         {&f.ii_sb, &f.ii_by, &f.ii_sp, &f.ii_yb, &f.ii_bj, &f.ii_nx, &f.ii_pdi, &f.ii_fg})
      catalogue.add(*figure);
  } else if (context.values.ii_bs == Int(kReportTypePerModelGroup)) {
    const ModelGroupCountFigures f = modelGroupCountFigures(context);
    // Grouped by model group: all five counts of one group come before those of the next, and the
    // remaining totals follow the loop.
    for (size_t g = 0; g < kNamedModelGroups; ++g)
      for (const FigureDeclaration* figure :
           {&f.mechanical[g], &f.bodyPaint[g], &f.firstService[g], &f.maintenance[g], &f.repeatRepair[g]})
        catalogue.add(*figure);
    for (const FigureDeclaration* figure : {&f.ii_qtjd, &f.ii_qtbj, &f.ii_jd, &f.ii_bj}) catalogue.add(*figure);
  }
  const ProductiveHourFigures hours = productiveHourFigures(context);
  for (const FigureDeclaration* figure : {&hours.id_c, &hours.id_bygs, &hours.id_ybgs, &hours.id_bjgs, &hours.id_g,
                                          &hours.id_i, &hours.id_nxgs, &hours.id_pdigs})
    catalogue.add(*figure);
  const LabourIncomeFigures labour = labourIncomeFigures(context);
  catalogue.add(labour.id_gssrc);
  catalogue.add(labour.id_gssrg);
  // These figures are added in two places, so that the repair parts revenue stands between the
  // parts sales and the other parts figures in the list.
  const PartsFigures parts = partsFigures();
  catalogue.add(parts.id_bjlse);
  const RepairPartsRevenueFigures repair = repairPartsRevenueFigures(context);
  for (const FigureDeclaration* figure :
       {&repair.id_wxbj, &repair.id_bjby, &repair.id_spbj, &repair.id_ybbj, &repair.id_bjbj})
    catalogue.add(*figure);
  for (const FigureDeclaration* figure :
       {&parts.id_bjcgcb, &parts.id_wxcgcb, &parts.id_bjkcje, &parts.id_kcpz, &parts.id_dhcs})
    catalogue.add(*figure);
  return std::move(catalogue).figures();
}

// Returns the first match, or null when there is none. The pointer leads into the caller's vector
// and is valid only as long as that vector is alive and unchanged.
const GeneratedFigure* findFigure(const std::vector<GeneratedFigure>& figures, const QString& name) {
  for (const GeneratedFigure& figure : figures)
    if (figure.name == name) return &figure;
  return nullptr;
}

// Both form and field must match, so the same field name on another form is passed over. The
// result has the same lifetime as in the search by name.
const GeneratedFigure* findFigure(const std::vector<GeneratedFigure>& figures, int form, const QString& field) {
  for (const GeneratedFigure& figure : figures)
    if (figure.form == form && figure.field == field) return &figure;
  return nullptr;
}

}  // namespace xl
