#pragma once

#include "platform/sql_connection.h"
#include "platform/value.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace xl {

// The rows of `columns` of `table` for several keys, read in one statement:
// a key is one value for each of `keyColumns`, and a row belongs to the key
// it equals as the database compares them (its types and padding, as a
// statement filtered by that key alone would), the first such key when
// several match. For each key in the order given, the rows it has; nullopt on
// a database error. `columns` is the select list, as SQL text.
using RowList = std::vector<std::vector<QVariant>>;
std::optional<std::vector<RowList>> selectRowsByKeys(SqlConnection& db, const QString& columns, const QString& table,
                                                     const QStringList& keyColumns,
                                                     const std::vector<std::vector<Value>>& keys);

}  // namespace xl
