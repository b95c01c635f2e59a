/*
 * Reads the rows of many keys in one SELECT whose leading CASE column yields the index of the
 * first matching key. The rows are then sorted into one list per key by that index, which is
 * stripped so that callers see just the columns they asked for.
 */
#include "platform/keyed_rows.h"

namespace xl {

std::optional<std::vector<RowList>> selectRowsByKeys(SqlConnection& db, const QString& columns, const QString& table,
                                                     const QStringList& keyColumns,
                                                     const std::vector<std::vector<Value>>& keys) {
  Q_ASSERT(!keys.empty() && !keyColumns.isEmpty());
  QStringList equal;
  for (const QString& column : keyColumns) equal << column + QStringLiteral(" = ?");
  const QString matches = u'(' + equal.join(QStringLiteral(" AND ")) + u')';
  // The first column says which key the row matched; the filter lets the
  // database find each key's rows by its index.
  QString which = QStringLiteral("CASE");
  QStringList filter;
  std::vector<Value> whichParams;
  std::vector<Value> filterParams;
  for (size_t i = 0; i < keys.size(); ++i) {
    Q_ASSERT(keys[i].size() == static_cast<size_t>(keyColumns.size()));
    // Two key columns a and b give, for the second key, " WHEN (a = ? AND b = ?) THEN 1".
    which += QStringLiteral(" WHEN %1 THEN %2").arg(matches).arg(i);
    filter << matches;
    whichParams.insert(whichParams.end(), keys[i].begin(), keys[i].end());
    filterParams.insert(filterParams.end(), keys[i].begin(), keys[i].end());
  }
  which += QStringLiteral(" END");
  // Placeholders bind in text order and the CASE precedes the WHERE, so its values go first; two
  // keys of two columns bind eight values.
  whichParams.insert(whichParams.end(), filterParams.begin(), filterParams.end());
  std::optional<RowList> rows =
      db.selectRows(QStringLiteral("SELECT ") + which + QStringLiteral(", ") + columns + QStringLiteral(" FROM ") +
                        table + QStringLiteral(" WHERE ") + filter.join(QStringLiteral(" OR ")),
                    whichParams);
  if (!rows) return std::nullopt;
  // Sized up front, so a key without rows keeps an empty list at its index.
  std::vector<RowList> byKey(keys.size());
  for (std::vector<QVariant>& row : *rows) {
    const qsizetype key = row.front().toLongLong();
    Q_ASSERT(key >= 0 && key < static_cast<qsizetype>(keys.size()));
    row.erase(row.begin());
    byKey[static_cast<size_t>(key)].push_back(std::move(row));
  }
  return byKey;
}

}  // namespace xl
