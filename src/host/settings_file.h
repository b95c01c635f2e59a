#pragma once

#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace xl {

// One `key=value` line of a settings file.
struct SettingsEntry {
  QString group;
  QString key;
  QString value;  // unquoted, without its comment
  int line = 0;
};

// Whether `key` may stand in `group`; with an empty key, whether the group
// is known.
using SettingsKeyCheck = std::function<bool(const QString& group, const QString& key)>;

// Reads an INI settings file strictly, so that a fault in it is never taken
// for a value: every line is blank, a comment (first character ';' or '#'),
// a group line `[name]` or `key=value`; a group is one `knownKey` knows,
// a key stands in a group, is known there and is given once. A value is
// the text after '=' up to a ';' comment, trimmed; an unquoted one may not
// hold a comma (a list separator in other INI readers), a quoted one
// ("…", with \" and \\) may. Invalid UTF-8 is refused. A failure names the
// file and the line, its texts with control characters escaped.
Result<std::vector<SettingsEntry>> readSettingsFile(const QString& path, const SettingsKeyCheck& knownKey);

// The value as a settings file line holds it: in quotes, with \" and \\.
QString quotedSettingsValue(const QString& value);

}  // namespace xl
