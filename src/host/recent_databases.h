#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace xl {

// The databases the window opened last, newest first, kept in the [gui]
// group of the user's settings file (recent_1 … recent_5).

// The list in `file`; empty when the file or the list is missing. A file
// that cannot be read strictly fails saying why.
Result<QStringList> readRecentDatabases(const QString& file);

// Puts `database` at the head of the list in `file`, dropping its older
// place and what falls past the list's length. The file's other lines stay
// as they are; the file and its folder are created when missing, and the
// file is replaced whole or not at all.
Status rememberRecentDatabase(const QString& file, const QString& database);

}  // namespace xl
