#pragma once

#include "platform/database_damage.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <optional>

namespace xl {

// The report's tables and their indexes checked for damage (checkForDamage
// over schemaTables()).
std::optional<DamageCheck> checkReportTables(SqlConnection& db);

// What keeps a report from going on with a SQLite file: the first piece of
// damage in the report's tables as "数据库文件已损坏：<SQLite's text>", or
// the failure of the check itself, as a failure; done when the file is
// whole and on PostgreSQL, whose server keeps its own files (check-db checks
// it on demand).
Status reportDamage(SqlConnection& db);

// reportDamage() for a generation, once per file in a run of the program:
// a file found whole is not checked again by later generations (the check
// costs several times a generation on a large station); saves and uploads
// check each time. A file found damaged is checked again.
Status generationDamage(SqlConnection& db);

}  // namespace xl
