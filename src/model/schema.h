#pragma once

#include "model/table_definition.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>
#include <vector>

namespace xl {

// Creates every table, index and view of the report and its source data in
// an empty database, with the columns of `form`, in one transaction: its
// own, or the caller's when one is open (then committed by the caller).
// On failure the transaction is rolled back.
Status createSchema(SqlConnection& db, SchemaColumns form = SchemaColumns::All);

// PostgreSQL's statistics on the shapes of the repair orders, which the
// schema creates: without them its planner expects about one group per
// order where the report groups the orders by shape, and sorts them all in
// one process instead of hashing the few shapes in parallel. A dealer
// database made without this schema needs the statement run once (and an
// ANALYZE) for the report to read its orders at full speed.
QString orderShapeStatisticsSql();

// Every table of the report and its source data.
const std::vector<const TableDefinition*>& schemaTables();
// The report's own tables, which a stored report reads: the station
// profile, the monthly record and the model list.
const std::vector<const TableDefinition*>& reportTables();
// The tables of a few rows a station that a generation reads by plain
// statements: the report's own, the station's parameters (dxl018, dbj013)
// and the vehicle models. Checking their numbers up front costs about
// nothing (a few rows each by the station's key); the large tables' numbers
// are checked by the passes that read them (NumberChecks).
const std::vector<const TableDefinition*>& smallTables();

// Done when the database holds every table and column that the report
// reads and writes, and the view of the stocked parts; the optional columns
// may be missing. Otherwise the failure names each one not found ("dxl013
// 缺少列 nhj", "缺少表 dbj030"), or the failure that kept the check from
// reading the database.
Status hasSchema(SqlConnection& db);

}  // namespace xl
