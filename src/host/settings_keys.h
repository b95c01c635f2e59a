#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace xl {

// Checks the keys of an INI settings file line by line: every key must
// stand in the group `group` and be one of `keys`. Blank lines and comment
// lines (';' or '#') are skipped. Returns the first fault as a message
// naming the file, the line and the key or group (a misspelt "yaer=2026"
// must not leave the year at today's); nullopt when there is none or the
// file cannot be read (its reader says so).
std::optional<QString> settingsKeyFault(const QString& file, const QString& group, const QStringList& keys);

}  // namespace xl
