#pragma once

#include "insight/figure_catalogue.h"
#include "platform/decimal.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace xl {

// One row behind a figure: a repair order, a work item, a sales order or
// line, an issue line, a stock row, a stocked part or a purchase order.
struct FigureRow {
  QStringList cells;  // the key columns of its kind, as texts
  Decimal amount;     // what the row adds to the figure: 1 for a count
  // The row's value of each measure of its part as the database gives it,
  // of which the amount is combined; the figure combines their sums, each
  // carried at kReadFractionDigits as the generation reads it, so a NULL
  // here adds nothing.
  std::vector<Decimal> measures;
};

// The kind of the rows behind `figure`: every part of a figure lists rows
// with the same columns.
const RowKind& rowKindOf(const GeneratedFigure& figure);
// The captions of the columns of its rows: the key columns, then the amount.
QStringList figureRowHeaders(const GeneratedFigure& figure);
// The names of those columns for machine-readable output: the key columns'
// names, then "amount".
QStringList figureRowNames(const GeneratedFigure& figure);
// Whether column `column` of those holds numbers.
bool isNumberColumn(const GeneratedFigure& figure, int column);
// A row's cells as texts, in that order, its amount in the figure's format.
QStringList figureRowTexts(const GeneratedFigure& figure, const FigureRow& row);

// Reads the rows behind a figure, part after part, each in the order of its
// kind: in pages, each page going on after the keys of the last row read
// (never counting its way past the rows before), or all at once as a
// forward-only cursor reads them. The rows are selected by the very rows and
// conditions that the generation aggregates, so that the figure follows from
// them; a measure's value that is no number fails the read, as it fails the
// generation's sum.
class FigureRowReader {
public:
  FigureRowReader(SqlConnection& db, const GeneratedFigure& figure);

  bool atEnd() const { return part_ >= figure_.parts.size(); }
  // Up to `limit` further rows; nullopt on a database error (see error()).
  std::optional<std::vector<FigureRow>> next(int limit);
  // Hands every further row to `take` as it is read, keeping none; false on
  // a database error (see error()), which may come after some rows.
  bool readAll(const std::function<void(const FigureRow&)>& take);
  QString error() const { return error_; }
  // The figure over the parts read to their end: each part's count, or the
  // sums of its measures combined, as the generation computes them. Once
  // every row has been read (atEnd()), it is what figureTotal() gives,
  // without reading the rows a second time.
  Decimal total() const { return total_; }

private:
  // Reads rows of the current part after those read, at most `limit` where
  // it is given; moves on to the next part when it has read them all.
  bool readPart(std::optional<int> limit, const std::function<void(const FigureRow&)>& take);
  // Adds the part's figure to the total and moves on to the next part.
  void endPart();
  void startPart();

  SqlConnection& db_;
  GeneratedFigure figure_;
  size_t part_ = 0;
  // The order keys of the last row read of the part (empty before its first
  // row) and how many rows read so far have exactly those keys.
  std::vector<QVariant> lastKeys_;
  long long lastKeysRead_ = 0;
  // The rows read of the part and the sums of their measures so far (NULL
  // while every value summed is NULL), and the figure of the parts before.
  long long partRows_ = 0;
  std::vector<Decimal> partSums_;
  Decimal total_ = 0;
  QString error_;
};

// The figure over its rows as the generation computes it: each part's count
// or sum, a sum over no rows taken as 0, added up. A database error is a
// failure.
Result<Decimal> figureTotal(SqlConnection& db, const GeneratedFigure& figure);

}  // namespace xl
