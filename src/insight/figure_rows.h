#pragma once

#include "insight/figure_catalogue.h"
#include "platform/decimal.h"
#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xl {

// One row behind a figure: a repair order or one of its work items.
struct FigureRow {
  QString orderNumber;  // cwtdh
  Int serial;           // nsxh
  Int item;             // nxh of a work item; NULL for an order
  QString settled;      // djsrq
  QString dispatched;   // dpgrq of a work item
  QString type;         // the order type, the first two characters of cwtdh
  QString status;       // cxlzt
  QString model;        // ccxh
  Decimal amount;       // what the row adds to the figure: 1 for a count
  // The row's value of each measure of its part as the database gives it,
  // of which the amount is combined; the figure combines their sums, each
  // carried at kReadFractionDigits as the generation reads it, so a NULL
  // here adds nothing.
  std::vector<Decimal> measures;
};

// The captions of a row's columns, in the order of FigureRow.
const QStringList& figureRowHeaders();
// The row's cells as texts, in that order.
QStringList figureRowTexts(const FigureRow& row);

// Reads the rows behind a figure in pages, part after part, each in the
// order of its orders and items. The rows are selected by the very rows and
// conditions that the generation aggregates.
class FigureRowReader {
public:
  FigureRowReader(SqlConnection& db, const GeneratedFigure& figure) : db_(db), figure_(figure) {}

  bool atEnd() const { return part_ >= figure_.parts.size(); }
  // Up to `limit` further rows; nullopt on a database error (see error()).
  std::optional<std::vector<FigureRow>> next(int limit);
  QString error() const { return error_; }

private:
  SqlConnection& db_;
  GeneratedFigure figure_;
  size_t part_ = 0;
  long long offset_ = 0;
  QString error_;
};

// The figure over its rows as the generation computes it: each part's count
// or sum, a sum over no rows taken as 0, added up. nullopt with `error` set
// on a database error.
std::optional<Decimal> figureTotal(SqlConnection& db, const GeneratedFigure& figure, QString* error);

}  // namespace xl
