#pragma once

#include <QStringList>

namespace xl {

// xl314 history --period YYYY-MM [--column C] [--json|--text]: the changes
// that saves made to the figures of a station's month, newest first, from
// the change log. `arguments` as for a Command.
int runHistory(const QStringList& arguments);

}  // namespace xl
