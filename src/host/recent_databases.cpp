#include "host/recent_databases.h"

#include "host/gui_settings.h"
#include "host/settings_keys.h"

namespace xl {

namespace {

QStringList recentFrom(const std::map<QString, QString>& values) {
  QStringList list;
  for (int i = 0; i < kRecentDatabaseCount; ++i)
    if (const auto value = values.find(recentDatabaseKey(i)); value != values.end() && !value->second.isEmpty())
      list << value->second;
  return list;
}

}  // namespace

std::optional<QStringList> readRecentDatabases(const QString& file, QString* error) {
  const auto values = readGuiSettings(file, error);
  if (!values) return std::nullopt;
  return recentFrom(*values);
}

bool rememberRecentDatabase(const QString& file, const QString& database, QString* error) {
  const auto values = readGuiSettings(file, error);
  if (!values) return false;
  QStringList list{database};
  for (const QString& entry : recentFrom(*values))
    if (entry != database && list.size() < kRecentDatabaseCount) list << entry;
  std::vector<std::pair<QString, QString>> lines;
  for (int i = 0; i < list.size(); ++i) lines.emplace_back(recentDatabaseKey(i), list[i]);
  return writeGuiSettings(file, isRecentDatabaseKey, lines, error);
}

}  // namespace xl
