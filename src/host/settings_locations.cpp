#include "host/settings_locations.h"

#include <QDir>
#include <QStandardPaths>

namespace xl {

namespace {

const QString kFileName = QStringLiteral("xl314.ini");

// The user's folder of that kind. Without HOME, Qt would put it under the
// root folder ("/.config", "/.local/share"): there is none then, unless the
// XDG variable of the kind names one.
std::optional<QString> userLocation(QStandardPaths::StandardLocation type, const char* xdgVariable) {
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
  const QString home = qEnvironmentVariable("HOME");
  const bool homeUsable = QDir::isAbsolutePath(home) && QDir::cleanPath(home) != u"/";
  if (!homeUsable && !QDir::isAbsolutePath(qEnvironmentVariable(xdgVariable))) return std::nullopt;
#else
  Q_UNUSED(xdgVariable);
#endif
  const QString path = QStandardPaths::writableLocation(type);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

}  // namespace

QStringList systemSettingsFiles() {
  const QString user = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
  QStringList files;
  for (const QString& folder : QStandardPaths::standardLocations(QStandardPaths::AppConfigLocation))
    if (folder != user) files.prepend(QDir(folder).filePath(kFileName));
  return files;
}

std::optional<QString> userSettingsFile() {
  const std::optional<QString> folder = userLocation(QStandardPaths::AppConfigLocation, "XDG_CONFIG_HOME");
  if (!folder) return std::nullopt;
  return QDir(*folder).filePath(kFileName);
}

std::optional<QString> userDataFolder() { return userLocation(QStandardPaths::AppDataLocation, "XDG_DATA_HOME"); }

QString noUserFolderMessage() {
  return QStringLiteral(
      "没有用户目录 (未设置 HOME)：请用 --db 指定数据库、用 --upload-dir 或设置 upload_dir= 指定上载目录");
}

}  // namespace xl
