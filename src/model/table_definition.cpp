/*
 * Builds column declarations for the table definitions and answers lookups on them. The typed
 * helpers all go through makeColumn(), and types without a length or scale pass 0.
 */
#include "model/table_definition.h"

namespace xl {

namespace {

TableColumn makeColumn(const char* name, SqlType type, int scaleOrLength, const char* description) {
  return {QString::fromLatin1(name), type, scaleOrLength, QString::fromUtf8(description)};
}

}  // namespace

TableColumn textColumn(const char* name, int length, const char* description) {
  return makeColumn(name, SqlType::Text, length, description);
}
TableColumn integerColumn(const char* name, const char* description) {
  return makeColumn(name, SqlType::Integer, 0, description);
}
TableColumn decimalColumn(const char* name, int scale, const char* description) {
  return makeColumn(name, SqlType::Decimal, scale, description);
}
TableColumn numberColumn(const char* name, const char* description) {
  return makeColumn(name, SqlType::Number, 0, description);
}
TableColumn dateTimeColumn(const char* name, const char* description) {
  return makeColumn(name, SqlType::DateTime, 0, description);
}

TableColumn optional(TableColumn column) {
  column.optional = true;
  return column;
}

// Compares names with case and returns null for an unknown one; the pointer is valid only while
// the columns vector stays unchanged.
const TableColumn* TableDefinition::column(const QString& columnName) const {
  for (const TableColumn& c : columns)
    if (c.name == columnName) return &c;
  return nullptr;
}

// Every key column must be declared in the table, as the lookup is dereferenced unchecked. An
// empty key counts as required.
bool TableDefinition::keyIsRequired() const {
  for (const QString& keyColumn : primaryKey)
    if (column(keyColumn)->optional) return false;
  return true;
}

}  // namespace xl
