#include "platform/atomic_file.h"

#include <QSaveFile>

#ifndef Q_OS_WIN
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>

namespace xl {

namespace {

// Puts the file's data on the disk; the reason when that fails. QSaveFile's
// commit syncs as well but ignores a failure, so where the system reports
// one it is asked here first.
std::optional<QString> syncToDisk(QSaveFile& file) {
#ifndef Q_OS_WIN
  if (::fsync(file.handle()) != 0) return QString::fromLocal8Bit(std::strerror(errno));
#else
  Q_UNUSED(file);
#endif
  return std::nullopt;
}

}  // namespace

std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                           const std::function<bool()>& beforeRename) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return file.errorString();
  // From here on the destructor of an uncommitted QSaveFile removes the
  // temporary file, whichever way this function returns.
  if (file.write(bytes) != bytes.size() || !file.flush()) return file.errorString();
  if (std::optional<QString> failed = syncToDisk(file)) return failed;
  if (beforeRename && !beforeRename()) return QStringLiteral("写入后、改名前中断");
  if (!file.commit()) return file.errorString();
  return std::nullopt;
}

}  // namespace xl
