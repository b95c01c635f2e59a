#include "host/settings_keys.h"

#include "host/host_values.h"

namespace xl {

QString hostSettingsGroup() { return QStringLiteral("host"); }
QString guiSettingsGroup() { return QStringLiteral("gui"); }

QString recentDatabaseKey(int index) {
  Q_ASSERT(index >= 0 && index < kRecentDatabaseCount);
  return QStringLiteral("recent_%1").arg(index + 1);
}

bool isRecentDatabaseKey(const QString& key) {
  for (int i = 0; i < kRecentDatabaseCount; ++i)
    if (key == recentDatabaseKey(i)) return true;
  return false;
}

QString fileDialogFolderKey() { return QStringLiteral("file_folder"); }
QString windowGeometryKey() { return QStringLiteral("window_geometry"); }

bool isSettingsKey(const QString& group, const QString& key) {
  if (group == hostSettingsGroup()) return key.isEmpty() || hostValueKeys().contains(key);
  if (group == guiSettingsGroup())
    return key.isEmpty() || isRecentDatabaseKey(key) || key == fileDialogFolderKey() || key == windowGeometryKey();
  return false;
}

}  // namespace xl
