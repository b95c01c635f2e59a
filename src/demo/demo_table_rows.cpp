/*
 * Inserts demo rows while leaving out the columns that the chosen schema does without. The
 * constructor derives one flag per column from the table's definition, and add drops the values
 * whose flag is false, so callers pass the same full row for either schema. finish comes after the
 * last add; a failure in either returns the insert's last error.
 */
#include "demo/demo_table_rows.h"

#include "demo/demo_context.h"
#include "model/schema.h"

#include <algorithm>

namespace xl::demo {

namespace {

const TableDefinition& tableNamed(const QString& name) {
  const std::vector<const TableDefinition*>& tables = schemaTables();
  const auto found =
      std::find_if(tables.begin(), tables.end(), [&](const TableDefinition* t) { return t->name == name; });
  Q_ASSERT_X(found != tables.end(), "demo::TableRows", "the demo writes only the report's tables");
  return **found;
}

std::vector<bool> keptColumns(const Context& context, const TableDefinition& table, const QStringList& columns) {
  std::vector<bool> kept;
  for (const QString& name : columns) {
    const TableColumn* column = table.column(name);
    Q_ASSERT_X(column, "demo::TableRows", "a demo column is a column of its table");
    kept.push_back(context.options.columns == SchemaColumns::All || !column->optional);
  }
  return kept;
}

QStringList keptNames(const QStringList& columns, const std::vector<bool>& kept) {
  QStringList names;
  for (qsizetype i = 0; i < columns.size(); ++i)
    if (kept[static_cast<size_t>(i)]) names << columns[i];
  return names;
}

}  // namespace

// insert_ takes its column list from kept_, so kept_ has to be declared before insert_ in the
// class: members are initialised in declaration order.
TableRows::TableRows(Context& context, const QString& table, const QStringList& columns)
    : kept_(keptColumns(context, tableNamed(table), columns)), insert_(context.db, table, keptNames(columns, kept_)) {}

Status TableRows::add(std::span<const QVariant> row) {
  // The row matches the constructor's full column list, not the reduced one.
  Q_ASSERT(row.size() == kept_.size());
  row_.clear();
  for (size_t i = 0; i < row.size(); ++i)
    if (kept_[i]) row_.push_back(row[i]);
  return insert_.add(row_) ? Status() : failed();
}

Status TableRows::finish() { return insert_.finish() ? Status() : failed(); }

Status TableRows::failed() const { return Failure{insert_.lastError()}; }

}  // namespace xl::demo
