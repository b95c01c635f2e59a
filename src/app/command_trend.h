#pragma once

#include <QStringList>

namespace xl {

// xl314 trend FIGURE [--json|--png FILE]: a figure month by month for a year
// and the year before, from the stored records. `arguments` as for
// a Command.
int runTrend(const QStringList& arguments);

}  // namespace xl
