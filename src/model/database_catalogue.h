#pragma once

#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace xl {

// The columns that the database's catalogue lists for each of the report's
// tables and for the view of the stocked parts: what the report requires
// is checked against it, and what it can do without is used where present.
class DatabaseCatalogue {
public:
  // Reads the catalogue; a failure when it cannot be read (a lock, a
  // damaged file): a catalogue that cannot be read misses nothing.
  static Result<DatabaseCatalogue> read(SqlConnection& db);

  bool hasTable(const QString& table) const { return columns_.contains(table); }
  bool has(const QString& table, const QString& column) const;
  // The columns of `table` in the catalogue's order, in lower case; none
  // for a table the database does not hold.
  QStringList columns(const QString& table) const { return columns_.value(table); }
  // Each table, view and column that the report requires and the database
  // lacks ("dxl013 缺少列 nhj", "缺少表 dbj030"); empty when there is none.
  QStringList missingRequired() const;

private:
  QHash<QString, QStringList> columns_;
};

}  // namespace xl
