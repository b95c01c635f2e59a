#pragma once

#include <QString>
#include <vector>

namespace xl {

// A key column of the rows behind a figure: its caption, the SQL that reads
// it from the part's rows (by the aliases of those rows), and what it holds.
struct RowColumn {
  enum Kind { kText, kNumber, kDate };
  QString caption;
  QString sql;
  Kind kind = kText;
};

// The kind of rows that a part of a figure lists: their key columns and the
// order in which they are read, unique per row so that reading in pages
// neither repeats nor skips a row.
struct RowKind {
  std::vector<RowColumn> columns;
  QString order;      // the ORDER BY list
  QString countUnit;  // what a count of them counts ("台次"), shown with the total
};

// Repair orders (alias o) and their work items (alias i): the same columns,
// an order's item columns empty, so that a figure may list both.
const RowKind& repairOrderRows();
const RowKind& workItemRows();
// Parts sales orders (s) and their lines (l).
const RowKind& salesOrderRows();
const RowKind& salesLineRows();
// Lines (l) of the issue documents (d) of repair orders (o).
const RowKind& issueLineRows();
// Stock rows (k), stocked part numbers (v) and purchase orders (p).
const RowKind& stockRows();
const RowKind& stockedPartRows();
const RowKind& purchaseOrderRows();

}  // namespace xl
