#pragma once

#include <QStringList>

namespace xl {

// xl314 data-dictionary: the tables, their columns and the working values
// with their meanings, as Markdown on standard output. `arguments` as for a
// Command.
int runDataDictionary(const QStringList& arguments);

}  // namespace xl
