#pragma once

#include "platform/sql_connection.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace xl {

struct TableColumn {
  QString name;
  SqlType type;
  int scaleOrLength = 0;         // fraction digits of a decimal, length of a text
  const char* description = "";  // what the column holds, with its page label
};

struct TableIndex {
  QString name;
  QStringList columns;
};

struct TableDefinition {
  QString name;
  std::vector<TableColumn> columns;
  QStringList primaryKey;
  std::vector<TableIndex> indexes;

  const TableColumn* column(const QString& columnName) const;
};

}  // namespace xl
