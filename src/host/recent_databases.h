#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace xl {

// The databases the window opened last, newest first, kept in the [gui]
// group of the user's settings file (recent_1 … recent_5).

// The list in `file`; empty when the file or the list is missing. A file
// that cannot be read strictly gives nullopt with `error` saying why.
std::optional<QStringList> readRecentDatabases(const QString& file, QString* error);

// Puts `database` at the head of the list in `file`, dropping its older
// place and what falls past the list's length. The file's other lines stay
// as they are; the file and its folder are created when missing, and the
// file is replaced whole or not at all. False with `error` saying why.
bool rememberRecentDatabase(const QString& file, const QString& database, QString* error);

}  // namespace xl
