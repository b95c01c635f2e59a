#pragma once

#include "platform/database_damage.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <optional>

namespace xl {

// Every table of the module and their indexes checked for damage
// (checkForDamage over schemaTables()).
std::optional<DamageCheck> checkModuleTables(SqlConnection& db);

// What keeps a save or an upload from going on with a SQLite file: the first
// piece of damage in the stored report's own tables (reportTables(), all
// that a save writes and an upload reads) as "数据库文件已损坏：<SQLite's
// text>", or the failure of the check itself; done when they are whole and
// on PostgreSQL, whose server keeps its own files (check-db checks it on
// demand). The operational tables are left to the generation: checking
// them took seconds a save at a million orders, and their damage does not
// change what a save writes or an upload sends.
Status storedReportDamage(SqlConnection& db);

// The same over every table of the module, for a generation, once per file
// in a run of the program: a file found whole is not checked again by later
// generations (the check costs several times a generation on a large
// station). A file found damaged is checked again.
Status generationDamage(SqlConnection& db);

}  // namespace xl
