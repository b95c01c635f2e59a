#pragma once

#include <QStringList>

namespace xl {

// xl314 [gui] [host options]: the host's main frame with the report window
// open on page 1, on the session's database, until the frame is closed. `arguments` as for
// a Command.
int runGui(const QStringList& arguments);

}  // namespace xl
