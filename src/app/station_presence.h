#pragma once

#include "platform/sql_connection.h"

#include <QString>

namespace xl {

// What a database lacks for `station`: `note` becomes "服务站 … 在数据库中
// 没有站点档案" when it has neither a profile row (dxl022) nor a repair
// order (dxl013) of the station, as a mistyped station code gives, and
// empty when it has either. False with `error` set when the read fails.
bool readStationNote(SqlConnection& sqlca, const QString& station, QString* note, QString* error);

}  // namespace xl
