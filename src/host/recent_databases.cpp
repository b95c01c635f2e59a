/*
 * Keeps a short list of databases as numbered keys in a settings file. Reading collects the keys
 * in order; remembering reads the list, rebuilds it with the new entry in front and writes the
 * numbered lines anew. A file that cannot be read stops both before anything is written.
 */
#include "host/recent_databases.h"

#include "host/gui_settings.h"
#include "host/settings_keys.h"

namespace xl {

namespace {

QStringList recentFrom(const std::map<QString, QString>& values) {
  QStringList list;
  // Missing or empty numbers are skipped, so a gap closes up: recent_1 and recent_3 alone give a
  // list of two.
  for (int i = 0; i < kRecentDatabaseCount; ++i)
    if (const auto value = values.find(recentDatabaseKey(i)); value != values.end() && !value->second.isEmpty())
      list << value->second;
  return list;
}

}  // namespace

Result<QStringList> readRecentDatabases(const QString& file) {
  const auto values = readGuiSettings(file);
  if (!values) return values.error();
  return recentFrom(*values);
}

Status rememberRecentDatabase(const QString& file, const QString& database) {
  const auto values = readGuiSettings(file);
  if (!values) return values.error();
  QStringList list{database};
  // With a, b, c, d, e kept, remembering c gives c, a, b, d, e, while a new f gives f, a, b, c, d.
  for (const QString& entry : recentFrom(*values))
    if (entry != database && list.size() < kRecentDatabaseCount) list << entry;
  std::vector<std::pair<QString, QString>> lines;
  for (int i = 0; i < list.size(); ++i) lines.emplace_back(recentDatabaseKey(i), list[i]);
  return writeGuiSettings(file, isRecentDatabaseKey, lines);
}

}  // namespace xl
