#pragma once

#include <QStringList>

namespace xl {

// xl314 check-db --db ...: checks the report's tables and their indexes for
// damage (checkModuleTables) and names each table where some is found; exit
// 1 when there is damage or the check fails. `arguments` as for a Command.
int runCheckDb(const QStringList& arguments);

}  // namespace xl
