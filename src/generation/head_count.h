#pragma once

#include "platform/decimal.h"

#include <QString>

namespace xl {

// The effective productive staff as a whole head count (ii_zrs): rounded
// to the nearest whole number, a half away from zero (2.5 gives 3, 2.4
// gives 2). NULL stays NULL. The generation and the indicators both take
// the head count from here.
Int productiveWorkersHeadCount(const Decimal& id_scxry);

// The effective staff of a trade (id_jdry, id_bjry), as SQL over the station
// profile dxl022: the skilled, semi-skilled and apprentice heads of the trade
// weighted by the ability percents nslnl, nbslnl and nxtnl. The divisor is
// written 100.0 so that SQLite, which holds whole-valued decimals as
// integers, divides exactly as PostgreSQL does.
QString mechanicalStaffSql();
QString bodyPaintStaffSql();

}  // namespace xl
