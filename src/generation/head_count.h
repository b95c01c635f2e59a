#pragma once

#include "platform/decimal.h"

namespace xl {

// The effective productive staff as a whole head count (ii_zrs): rounded
// to the nearest whole number, a half away from zero (2.5 gives 3, 2.4
// gives 2). NULL stays NULL. The generation and the indicators both take
// the head count from here.
Int productiveWorkersHeadCount(const Decimal& id_scxry);

}  // namespace xl
