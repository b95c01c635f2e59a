#include "generation/head_count.h"

namespace xl {

Int productiveWorkersHeadCount(const Decimal& id_scxry) { return id_scxry.toInt(); }

}  // namespace xl
