#include "export/export_file.h"

#include <QDir>
#include <QSaveFile>

namespace xl {

bool saveExportFile(const QString& path, const std::function<bool(QIODevice& device, QString* error)>& write,
                    QString* error) {
  const QString shown = QDir::toNativeSeparators(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    if (error) *error = QStringLiteral("无法写入文件 %1：%2").arg(shown, file.errorString());
    return false;
  }
  QString writeError;
  if (!write(file, &writeError)) {
    file.cancelWriting();
    if (error) *error = QStringLiteral("无法写入文件 %1：%2").arg(shown, writeError);
    return false;
  }
  if (!file.commit()) {
    if (error) *error = QStringLiteral("无法写入文件 %1：%2").arg(shown, file.errorString());
    return false;
  }
  return true;
}

bool saveExportBytes(const QString& path, const QByteArray& bytes, QString* error) {
  return saveExportFile(
      path,
      [&](QIODevice& device, QString* writeError) {
        if (device.write(bytes) == bytes.size()) return true;
        *writeError = device.errorString();
        return false;
      },
      error);
}

}  // namespace xl
