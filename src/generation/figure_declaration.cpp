/*
 * Turns declared figures into SQL row sources and into targets registered on the generation's
 * passes. addFigure hands the pass the caller's own working value, while FigureSums keeps one sum
 * per term and combines them in value(). Registering computes nothing yet: the targets, and so the
 * FigureSums object, must stay alive until the passes have run.
 */
#include "generation/figure_declaration.h"

#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "model/filters.h"
#include "model/report_codes.h"

namespace xl {

FigureDeclaration sumOf(QString name, QString label, int form, QString field,
                        const std::vector<const FigureDeclaration*>& figures) {
  FigureDeclaration sum{{std::move(name), std::move(label), form, std::move(field)}, {}};
  // Parts are copied, so later changes to a source figure do not reach the sum, and a figure
  // listed twice counts twice.
  for (const FigureDeclaration* figure : figures)
    sum.parts.insert(sum.parts.end(), figure->parts.begin(), figure->parts.end());
  return sum;
}

SqlFragment figureTableRows(const ReportContext& c, FigureTable table) {
  // The figures by model group read the order's model (m), which each order
  // finds once or not at all.
  const QString models = c.values.ii_bs == Int(kReportTypePerModelGroup) ? listedModelJoin() : QString();
  // Some parts ask for status 1 and others for settled orders, so the shared rows admit both and
  // each part's conditions narrow them.
  const SqlFragment orders = settledOrder(c) || statusOneRule(QStringLiteral("o"));
  switch (table) {
    case FigureTable::Orders:
      return stationOrders(c, models, orders);
    case FigureTable::OrderItems:
      return stationOrders(c, itemsJoin(), orders);
    case FigureTable::InternalItems:
      return internalOrderItems(c, models);
    case FigureTable::IssueLines:
      return stationOrders(c, issueLinesJoin(), settledOrder(c));
    case FigureTable::SalesOrders:
      return settledSalesOrders(c);
    case FigureTable::SalesLines:
      return settledSalesOrders(c, salesLinesJoin());
    case FigureTable::Stock:
      return stationStock(c);
    case FigureTable::StockedParts:
      return stockedPartNumbers(c);
    case FigureTable::PurchaseOrders:
      return periodPurchaseOrders(c);
  }
  Q_UNREACHABLE();
}

void addFigure(const FigureDeclaration& figure, const PassOfTable& passOf, Int& count) {
  Q_ASSERT(figure.parts.size() == 1 && figure.parts.front().measures.empty());
  const DeclaredPart& part = figure.parts.front();
  passOf(part.table).count(count, part.conditions, part.orderConditions);
}

void addFigure(const FigureDeclaration& figure, const PassOfTable& passOf, Decimal& sum) {
  Q_ASSERT(figure.parts.size() == 1);
  const DeclaredPart& part = figure.parts.front();
  AggregatePass& pass = passOf(part.table);
  if (part.measures.empty()) {
    pass.count(sum, part.conditions, part.orderConditions);
    return;
  }
  // The pass writes straight into the target, leaving no step that could subtract; a figure with a
  // negative measure needs FigureSums.
  Q_ASSERT(part.measures.size() == 1 && part.measures.front().sign > 0);
  pass.sum(sum, part.measures.front().expression, part.conditions, part.orderConditions);
}

FigureSums::FigureSums(const FigureDeclaration& figure, const PassOfTable& passOf) : parts_(figure.parts.size()) {
  for (size_t p = 0; p < figure.parts.size(); ++p) {
    const DeclaredPart& part = figure.parts[p];
    AggregatePass& pass = passOf(part.table);
    if (part.measures.empty()) {
      terms_.push_back({p, 1});
      // A deque keeps references to earlier elements valid as it grows, and each sum is added
      // together with its term so their indexes match.
      pass.count(sums_.emplace_back(), part.conditions, part.orderConditions);
      continue;
    }
    for (const SignedMeasure& measure : part.measures) {
      terms_.push_back({p, measure.sign});
      pass.sum(sums_.emplace_back(), measure.expression, part.conditions, part.orderConditions);
    }
  }
}

Decimal FigureSums::value() const {
  std::vector<Decimal> parts(parts_, Decimal(0));
  for (size_t t = 0; t < terms_.size(); ++t)
    parts[terms_[t].part] = terms_[t].sign > 0 ? parts[terms_[t].part] + sums_[t] : parts[terms_[t].part] - sums_[t];
  // Starts NULL and turns into a number at the first part that is not NULL: parts of 100 - 30 and
  // NULL give 70.
  Decimal value;
  for (const Decimal& part : parts)
    if (!part.isNull()) value = nullToZero(value) + part;
  return value;
}

}  // namespace xl
