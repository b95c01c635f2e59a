#include "export/export_file.h"

#include "platform/atomic_file.h"

#include <QDir>

namespace xl {

bool saveExportFile(const QString& path, const QByteArray& bytes, QString* error) {
  const std::optional<QString> failed = writeFileAtomically(path, bytes);
  if (failed && error) *error = exportFileFailure(path, *failed);
  return !failed;
}

QString exportFileFailure(const QString& path, const QString& reason) {
  return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace xl
