#pragma once

#include "platform/database_damage.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <future>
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

// What keeps a generation from going on with a SQLite file: damage in
// any table of the module that can hide rows from its figures, found by
// checkForHiddenRows() (the integrity check costs several times a
// generation on a large station; check-db keeps it). The check runs beside
// the generation's passes, on connections of its own that check a table
// each at a time, and once per file in a run of the program: a file found
// whole is not checked again by later generations, and a generation that
// begins while the file is being checked waits for that check. A file found
// damaged, or that could not be checked, is checked again. Nothing to check
// on PostgreSQL.
class GenerationDamageCheck {
public:
  // Begins the check of `db`'s file, or joins the one under way.
  explicit GenerationDamageCheck(SqlConnection& db);
  // Waits for the check: its threads read the file.
  ~GenerationDamageCheck();
  GenerationDamageCheck(const GenerationDamageCheck&) = delete;
  GenerationDamageCheck& operator=(const GenerationDamageCheck&) = delete;

  // Waits for the check and returns what it found, as storedReportDamage()
  // words it. Where no connection of its own could be opened, the check
  // runs now on `db`.
  Status result();

  // What the check of a file comes to: nullopt when it could open no
  // connection of its own.
  using Outcome = std::optional<Status>;

private:
  SqlConnection& db_;
  std::shared_future<Outcome> check_;  // invalid where there is nothing to check
};

}  // namespace xl
