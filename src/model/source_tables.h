#pragma once

#include "model/table_definition.h"

#include <vector>

namespace xl {

// The operational tables of the dealer system that the statistics read, and
// the two parameter tables read when the report window opens. The report
// never writes to them. The columns beyond what the report reads (item and
// line numbers, part numbers, warehouse codes, purchase-order numbers, model
// names) are optional: the demo schema has them as an example of what a
// dealer database adds, and the lists show them where a database has them.
const std::vector<TableDefinition>& sourceTables();

// The view of stocked part numbers, one row per station and part number
// found in the parts stock, and the statement that creates it with the
// columns of `form`.
const TableDefinition& stockedPartsView();
QString stockedPartsViewSql(SchemaColumns form);

}  // namespace xl
