/*
 * Tells with one query whether a database knows a station.
 */
#include "app/station_presence.h"

namespace xl {

Result<QString> readStationNote(SqlConnection& sqlca, const QString& station) {
  const auto row = sqlca.selectRow(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM dxl022 WHERE cgsh = ?) "
                                                  "OR EXISTS (SELECT 1 FROM dxl013 WHERE cgsh = ?) THEN 1 ELSE 0 END"),
                                   {Value(station), Value(station)});
  // The query yields a row even for an unknown station, so no row means the read failed.
  if (!row) return Failure{sqlca.lastError()};
  return row->at(0).toInt() == 1 ? QString() : QStringLiteral("服务站 %1 在数据库中没有站点档案").arg(station);
}

}  // namespace xl
