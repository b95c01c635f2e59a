#pragma once

#include "engine/aggregate_pass.h"
#include "platform/decimal.h"
#include "platform/sql_fragment.h"
#include "window/report_context.h"

#include <QString>
#include <deque>
#include <functional>
#include <vector>

namespace xl {

// The tables whose rows the generated figures read, each read by one pass
// of the generation, and what the rows are when a figure lists them.
enum class FigureTable {
  Orders,          // repair orders (o), settled or of status 1 by the period end
  OrderItems,      // their work items (i)
  InternalItems,   // the work items (i) of the internal orders
  IssueLines,      // the issue lines (l) of the settled orders' documents (d)
  SalesOrders,     // settled parts sales orders (s)
  SalesLines,      // their lines (l)
  Stock,           // stock rows (k)
  StockedParts,    // stocked part numbers (v)
  PurchaseOrders,  // purchase orders of the period (p)
};

// A column summed by a figure, added (+1) or taken off (-1).
struct SignedMeasure {
  int sign;
  SqlFragment expression;
};

// One part of a figure: the rows of `table` that meet `conditions` and
// whose repair order meets `orderConditions` (for the rows of an order:
// its items and issue lines; on the orders themselves both are conditions
// on them alike), counted, or with each measure summed on its own and the
// sums combined by their signs.
struct DeclaredPart {
  FigureTable table;
  AllOf conditions = {};
  AllOf orderConditions = {};
  std::vector<SignedMeasure> measures = {};  // none: the rows are counted
};

// Where a figure shows: its working value, its caption and its field on
// its page.
struct FigurePlace {
  QString name;   // the working value ("ii_sb", "id_bygs", "ii_jdjd[3]")
  QString label;  // its caption on the page
  int form = 0;   // the page form dw_<form> that shows it
  QString field;  // its column there
};

// A generated figure, declared once for the generation and for the list of
// its rows: its working value, its caption and field on its page, and its
// parts. Its value is the sum of its parts, a part over no rows adding
// nothing; NULL when every part is NULL. What the generation does with it
// beyond that (NULL taken as 0, the totals of other figures) is said where
// the figure is declared.
struct FigureDeclaration : FigurePlace {
  std::vector<DeclaredPart> parts;
};

// A figure whose parts are those of `figures`, in their order.
FigureDeclaration sumOf(QString name, QString label, int form, QString field,
                        const std::vector<const FigureDeclaration*>& figures);

// The rows of `table` as a statement of the figure's own reads them (FROM
// and WHERE), where the rows of a part, filtered by its conditions, are
// those that the generation's pass gives the part.
SqlFragment figureTableRows(const ReportContext& context, FigureTable table);

// The generation's pass over the rows of a table.
using PassOfTable = std::function<AggregatePass&(FigureTable)>;

// Registers a figure of one part, counting its rows or summing one added
// measure, on its pass with the working value itself as the target: a
// failed pass leaves it as it was.
void addFigure(const FigureDeclaration& figure, const PassOfTable& passOf, Int& count);
void addFigure(const FigureDeclaration& figure, const PassOfTable& passOf, Decimal& sum);

// The sums of a figure's measures, each registered on the pass of its part;
// the figure's value once the passes have run.
class FigureSums {
public:
  FigureSums(const FigureDeclaration& figure, const PassOfTable& passOf);
  FigureSums(const FigureSums&) = delete;
  FigureSums& operator=(const FigureSums&) = delete;

  // The sum of the parts, each its measures' sums signed and added (NULL as
  // soon as one is NULL); NULL when every part is NULL.
  Decimal value() const;

private:
  struct Term {
    size_t part;
    int sign;
  };
  std::vector<Term> terms_;
  std::deque<Decimal> sums_;  // one per term, registered by reference
  size_t parts_ = 0;
};

}  // namespace xl
