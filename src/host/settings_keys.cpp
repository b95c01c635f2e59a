/*
 * Defines the names that may appear in a settings file and decides whether a group and key belong
 * together. isSettingsKey draws on the other functions, so a new key of the window must be added
 * there too or it will count as unknown.
 */
#include "host/settings_keys.h"

#include "host/host_values.h"

#include <QRegularExpression>

namespace xl {

QString hostSettingsGroup() { return QStringLiteral("host"); }
QString guiSettingsGroup() { return QStringLiteral("gui"); }

QString recentDatabaseKey(int index) {
  Q_ASSERT(index >= 0 && index < kRecentDatabaseCount);
  // Indexes count from 0 but the names from 1: index 0 is recent_1 and index 4 is recent_5.
  return QStringLiteral("recent_%1").arg(index + 1);
}

bool isRecentDatabaseKey(const QString& key) {
  for (int i = 0; i < kRecentDatabaseCount; ++i)
    if (key == recentDatabaseKey(i)) return true;
  return false;
}

QString fileDialogFolderKey() { return QStringLiteral("file_folder"); }
QString windowGeometryKey() { return QStringLiteral("window_geometry"); }

QString stationOfSettingsGroup(const QString& group) {
  // Anchored, so the whole name must match: "station.12" gives "12", while "station.123" gives an
  // empty text, as does any other group.
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"station\\.([0-9A-Za-z]{1,2})"));
  return pattern.match(group).captured(1);
}

const QStringList& stationSettingsKeys() {
  static const QStringList keys{QStringLiteral("finance"), QStringLiteral("tax_rate")};
  return keys;
}

bool isSettingsKey(const QString& group, const QString& key) {
  // Each known group answers true for an empty key, which is how a caller asks about the group
  // itself.
  if (group == hostSettingsGroup()) return key.isEmpty() || hostValueKeys().contains(key);
  if (!stationOfSettingsGroup(group).isEmpty()) return key.isEmpty() || stationSettingsKeys().contains(key);
  if (group == guiSettingsGroup())
    return key.isEmpty() || isRecentDatabaseKey(key) || key == fileDialogFolderKey() || key == windowGeometryKey();
  return false;
}

}  // namespace xl
