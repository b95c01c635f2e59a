#pragma once

#include <QStringList>

namespace xl {

// xl314 demo-data: creates the tables in a new or empty database and fills
// them with the demo station. `arguments` as for a Command. 0 when done, 1
// when the database is refused or a statement fails, 2 for bad options.
int runDemoData(const QStringList& arguments);

}  // namespace xl
