/*
 * Builds and runs an INSERT for one row from pairs of column name and value, for tests that store
 * their own records.
 */
#include "support/insert_row.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace xl::testing {

void insertRow(SqlConnection& db, const QString& table, const Columns& columns) {
  QStringList names, marks;
  std::vector<Value> values;
  // Names, marks and values grow together, so each mark binds the value of its column.
  for (const auto& [name, value] : columns) {
    names << name;
    marks << QStringLiteral("?");
    values.push_back(value);
  }
  const QString sql =
      QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(u", "), marks.join(u", "));
  // Exactly one row must be reported; an error fails with the table's name.
  ASSERT_EQ(db.execute(sql, values), 1) << table.toStdString() << ": " << db.lastError().toStdString();
}

}  // namespace xl::testing
