#include "model/station_rows.h"

namespace xl {

namespace {

// The first column of a statement that returns one row, as a flag; false
// when it fails.
bool flagOf(SqlConnection& db, const QString& sql, const std::vector<Value>& params) {
  const auto row = db.selectRow(sql, params);
  return row && !row->empty() && row->front().toBool();
}

}  // namespace

bool hasIndexLeadingWith(SqlConnection& db, const QString& table, const QString& column) {
  if (db.dialect() == Dialect::Postgres)
    return flagOf(db,
                  QStringLiteral("SELECT EXISTS (SELECT 1 FROM pg_index x JOIN pg_attribute a ON a.attrelid = "
                                 "x.indrelid AND a.attnum = x.indkey[0] WHERE x.indrelid = to_regclass(?) "
                                 "AND x.indpred IS NULL AND x.indisvalid AND a.attname = lower(?))"),
                  {table, column});
  return flagOf(db,
                QStringLiteral("SELECT EXISTS (SELECT 1 FROM pragma_index_list(?) l, pragma_index_info(l.name) c "
                               "WHERE l.partial = 0 AND c.seqno = 0 AND lower(c.name) = lower(?))"),
                {table, column});
}

bool holdsOtherStations(SqlConnection& db, const QString& table, const QString& station) {
  if (!hasIndexLeadingWith(db, table, QStringLiteral("cgsh"))) return false;
  // Each EXISTS seeks the first row below or above the station's in the
  // index; rows without a station code meet neither and count as no other
  // station.
  return flagOf(
      db,
      QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1 WHERE cgsh < ?) OR EXISTS (SELECT 1 FROM %1 WHERE cgsh > ?)")
          .arg(table),
      {station, station});
}

OwnedRows ownedRows(SqlConnection& db, bool ownersShared, const QString& table, const QString& alias,
                    const QString& key, const SqlFragment& ownerKeys) {
  SqlFragment rows(QStringLiteral("FROM %1 %2").arg(table, alias));
  if (!ownersShared || !hasIndexLeadingWith(db, table, key)) return {rows, false};
  return {rows + QStringLiteral(" WHERE %1.%2 IN (").arg(alias, key) + ownerKeys + ")", true};
}

}  // namespace xl
