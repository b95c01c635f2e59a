#pragma once

#include <QSqlError>
#include <QString>

namespace xl {

// The message of a failed database call: what went wrong in the user's
// words, followed by the database's own text. A lock held by another
// program, a read-only database, a disk I/O error, a damaged database file,
// a file that is no database and a lost server connection each have their
// own words; any other failure shows the database's text alone.
QString sqlErrorText(const QSqlError& error);

}  // namespace xl
