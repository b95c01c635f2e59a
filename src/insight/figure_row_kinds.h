#pragma once

#include "model/database_catalogue.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace xl {

// A key column of the rows behind a figure: its name for machine-readable
// output (the database column it reads, plain ASCII), its caption, the SQL
// that reads it from the part's rows (by the aliases of those rows), and
// what it holds.
struct RowColumn {
  enum Kind { kText, kNumber, kDate };
  QString name;
  QString caption;
  QString sql;
  Kind kind = kText;
};

// The kind of rows that a part of a figure lists: their key columns and the
// order in which they are read. Where the database has the keys that make
// the order unique, reading in pages neither repeats nor skips a row;
// without them the reader orders by every listed column and measure too, so
// that rows it cannot tell apart are the same in every column of the list.
struct RowKind {
  std::vector<RowColumn> columns;
  QStringList order;          // the key columns there are, in the order they sort by; may be empty
  bool orderIsUnique = true;  // whether the keys tell every row apart
  QString countUnit;          // what a count of them counts ("台次"), shown with the total
};

// The kinds of rows the figures list, with the columns the database has:
// a column the report can do without is left out where the database lacks
// it.
struct RowKinds {
  explicit RowKinds(const DatabaseCatalogue& catalogue);

  // Repair orders (alias o) and their work items (alias i): the same
  // columns, an order's item columns empty, so that a figure may list both.
  RowKind repairOrders;
  RowKind workItems;
  // Parts sales orders (s) and their lines (l).
  RowKind salesOrders;
  RowKind salesLines;
  // Lines (l) of the issue documents (d) of repair orders (o).
  RowKind issueLines;
  // Stock rows (k), stocked part numbers (v) and purchase orders (p).
  RowKind stock;
  RowKind stockedParts;
  RowKind purchaseOrders;
};

}  // namespace xl
