#pragma once

#include "platform/sql_connection.h"

#include <QString>

namespace xl {

// Creates every table, index and view of the report and its source data in
// an empty database, in one transaction: its own, or the caller's when one
// is open (then committed by the caller). False with `error` set on
// failure, the transaction rolled back.
bool createSchema(SqlConnection& db, QString* error);

// True when the database holds the report's tables; otherwise `missing`
// names the first table not found.
bool hasSchema(SqlConnection& db, QString* missing);

}  // namespace xl
