#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xl {

struct TableColumn {
  QString name;
  SqlType type;
  int scaleOrLength = 0;  // fraction digits of a decimal, length of a text
  // What the column holds, one line without '|' (the data dictionary's table
  // cell): a short phrase with its unit, month or year to date for a figure
  // of the monthly record, and the page label where a page shows it.
  // "hand-kept" marks a figure entered outside the program, "from id_x" the
  // working value that a generation writes into it, "read into id_x" the
  // working value that takes it, "passes through id_x" both.
  QString description;
  // A column that the report can do without: the demo schema has it, and a
  // dealer database may, but the report reads no figure from it. Where the
  // database has it, the drill-down lists show it.
  bool optional = false;
};

// The columns of the table declarations, one call a column.
TableColumn textColumn(const char* name, int length, const char* description);
TableColumn integerColumn(const char* name, const char* description);
TableColumn decimalColumn(const char* name, int scale, const char* description);
TableColumn numberColumn(const char* name, const char* description);
TableColumn dateTimeColumn(const char* name, const char* description);
// `column` marked optional.
TableColumn optional(TableColumn column);

// Which columns a schema made by the program has: all of them, or only
// those the report requires, as a dealer database that adds nothing.
enum class SchemaColumns { All, Required };

struct TableIndex {
  QString name;
  QStringList columns;
};

// How the rows of a table without a station column reach their station:
// each belongs to the row of `table` (which has one) whose `tableKey`
// equals the row's `key`.
struct StationDocument {
  QString key;
  QString table;
  QString tableKey;
};

struct TableDefinition {
  QString name;
  std::vector<TableColumn> columns;
  QStringList primaryKey;
  std::vector<TableIndex> indexes;
  QString description;                           // what a row of the table stands for
  std::optional<StationDocument> document = {};  // lines of a station's documents

  const TableColumn* column(const QString& columnName) const;
  // Whether the key names only columns the report requires.
  bool keyIsRequired() const;
};

}  // namespace xl
