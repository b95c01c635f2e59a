#pragma once

#include "support/insert_row.h"

namespace xl::testing {

// Rows of the report's own tables for the station "01".

// Its profile dxl022.
void insertProfile(SqlConnection& db, Columns columns);
// Its monthly record dxl023 of `year` and `month` ("2003", "05").
void insertRecord(SqlConnection& db, const QString& year, const QString& month, Columns columns = {});
// One of its model groups dxl024.
void insertGroup(SqlConnection& db, const QString& group, const QString& name);

}  // namespace xl::testing
