#pragma once

#include "platform/batch_insert.h"
#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <span>
#include <vector>

namespace xl::demo {

struct Context;

// The rows of one table of the demo station, loaded with BatchInsert. When
// the demo is built with the required columns only, the values of the
// table's optional columns are left out of every row.
class TableRows {
public:
  TableRows(Context& context, const QString& table, const QStringList& columns);

  // Adds a row, its values in the order of the columns given; a failure
  // when a statement failed.
  Status add(std::initializer_list<QVariant> row) { return add(std::span<const QVariant>(row.begin(), row.size())); }
  Status add(std::span<const QVariant> row);
  Status finish();

private:
  Status failed() const;

  std::vector<bool> kept_;  // by the columns given: whether the schema has it
  std::vector<QVariant> row_;
  BatchInsert insert_;
};

}  // namespace xl::demo
