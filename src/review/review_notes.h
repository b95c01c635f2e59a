#pragma once

#include "model/table_definition.h"
#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QHash>
#include <QString>

namespace xl {

// The acknowledgements of flagged figures, kept with the month in the
// program's own table: one note per station, period, check and figure.
const TableDefinition& reviewNoteTable();

// The notes of a month by flag key (ReviewFlag::key()). A missing table
// holds none. A database error is a failure.
Result<QHash<QString, QString>> readReviewNotes(SqlConnection& db, const QString& station, const QString& year,
                                                const QString& month);

// Keeps `note` for the flag of `code` and `column` in that month, replacing
// an earlier one; creates the table where it is missing. Refuses an empty or
// too long note and a database that takes no writes, with a failure that
// says why.
Status keepReviewNote(SqlConnection& db, const QString& station, const QString& year, const QString& month,
                      const QString& code, const QString& column, const QString& note);

}  // namespace xl
