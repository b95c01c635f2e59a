#pragma once

#include <QStringList>

namespace xl {

// xl314 generate [host options]: the working values of a generation of the
// host's current month as JSON on standard output; nothing is written to
// the database. `arguments` as for
// a Command.
int runGenerate(const QStringList& arguments);

}  // namespace xl
