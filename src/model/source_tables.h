#pragma once

#include "model/table_definition.h"

#include <vector>

namespace xl {

// The operational tables of the dealer system that the statistics read, and
// the two parameter tables read when the report window opens. The report
// never writes to them. Columns beyond what the report reads (item and line
// numbers, part numbers, warehouse codes, purchase-order numbers, model
// names) are this product's choice for keys and the demo data.
const std::vector<TableDefinition>& sourceTables();

// The view of stocked part numbers, one row per station and part number
// found in the parts stock, and the statement that creates it.
const TableDefinition& stockedPartsView();
QString stockedPartsViewSql();

}  // namespace xl
