/*
 * Passes bytes to the atomic writer and turns a refused write into a failure that names the file.
 */
#include "export/export_file.h"

#include "platform/atomic_file.h"

#include <QDir>

namespace xl {

Status saveExportFile(const QString& path, const QByteArray& bytes) {
  const Status written = writeFileAtomically(path, bytes);
  if (!written) return Failure{exportFileFailure(path, written.message())};
  return {};
}

QString exportFileFailure(const QString& path, const QString& reason) {
  // One arg() call fills both places, so a "%2" inside a path is not taken for a place marker.
  return QStringLiteral("无法写入文件 %1：%2").arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace xl
