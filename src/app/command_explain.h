#pragma once

#include <QStringList>

namespace xl {

// xl314 explain FIGURE [--json|--csv] | --list: the rows of the operational
// tables behind a figure of the current month's generation, and its total;
// or the figures it knows. `arguments` as for
// a Command.
int runExplain(const QStringList& arguments);

}  // namespace xl
