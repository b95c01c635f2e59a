#include "export/export_file.h"

#include "platform/atomic_file.h"

#include <QDir>

namespace xl {

bool saveExportFile(const QString& path, const QByteArray& bytes, QString* error) {
  const Status written = writeFileAtomically(path, bytes);
  if (!written && error) *error = exportFileFailure(path, written.message());
  return written.has_value();
}

QString exportFileFailure(const QString& path, const QString& reason) {
  return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace xl
