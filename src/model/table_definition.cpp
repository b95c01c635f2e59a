#include "model/table_definition.h"

namespace xl {

const TableColumn* TableDefinition::column(const QString& columnName) const {
  for (const TableColumn& c : columns)
    if (c.name == columnName) return &c;
  return nullptr;
}

}  // namespace xl
