#pragma once

#include "model/table_definition.h"

namespace xl {

// The station profile, one row per station.
const TableDefinition& stationProfileTable();  // dxl022
// The monthly report record, one row per station, year and month. Its columns
// stand in the record order: the order of the upload buffer and of the DDL.
const TableDefinition& monthlyRecordTable();  // dxl023
// The station's names of the report's model groups.
const TableDefinition& modelListTable();  // dxl024

}  // namespace xl
