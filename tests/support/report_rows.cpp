/*
 * Puts the key columns of station "01" ahead of the caller's columns, so a key that the caller
 * passes as well would be listed twice.
 */
#include "support/report_rows.h"

namespace xl::testing {

void insertProfile(SqlConnection& db, Columns columns) {
  columns.insert(columns.begin(), {"cgsh", "01"});
  insertRow(db, "dxl022", columns);
}

void insertRecord(SqlConnection& db, const QString& year, const QString& month, Columns columns) {
  columns.insert(columns.begin(), {{"cgsh", "01"}, {"cnf", year}, {"cyf", month}});
  insertRow(db, "dxl023", columns);
}

void insertGroup(SqlConnection& db, const QString& group, const QString& name) {
  insertRow(db, "dxl024", {{"cgsh", "01"}, {"cybcx", group}, {"cybsm", name}});
}

}  // namespace xl::testing
