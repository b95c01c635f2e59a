#pragma once

#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>

namespace xl {

// What a database lacks for `station`: the note "服务站 … 在数据库中没有站点
// 档案" when it has neither a profile row (dxl022) nor a repair order
// (dxl013) of the station, as a mistyped station code gives, and no note
// (empty) when it has either. A failure when the read fails.
Result<QString> readStationNote(SqlConnection& sqlca, const QString& station);

}  // namespace xl
