#include "platform/atomic_file.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <utility>

namespace xl {

namespace {

constexpr mode_t kFileMode = 0644;
constexpr int kStaleSeconds = 60;

// The reason of the failed call that set errno.
QString systemReason() {
  const int error = errno;
  if (error == ENOSPC || error == EDQUOT) return QStringLiteral("磁盘空间不足");
  return QString::fromLocal8Bit(std::strerror(error));
}

bool isTemporaryName(const char* name) {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"\\.xl314-[A-Za-z0-9]{6}\\.tmp"));
  return pattern.match(QString::fromLocal8Bit(name)).hasMatch();
}

QByteArray newTemporaryName() {
  static constexpr char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QByteArray name(".xl314-");
  for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::system()->bounded(int(sizeof kLetters - 1))];
  return name + ".tmp";
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // Closes it now; false (errno set) when the close reports a failure,
  // as a delayed write error can.
  bool close() {
    const int fd = std::exchange(fd_, -1);
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

// Removes the temporary files that earlier writes into the folder left
// when they were killed: regular files of the product's own temporary-name
// pattern, not changed for a minute (a write going on now is younger).
// This is tidying: a file that cannot be removed does not fail the write.
void removeStaleTemporaries(int folder) {
  const int listed = ::dup(folder);
  if (listed < 0) return;
  DIR* dir = ::fdopendir(listed);
  if (!dir) {
    ::close(listed);
    return;
  }
  const std::time_t now = std::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    struct stat info;
    if (!isTemporaryName(entry->d_name) || ::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (S_ISREG(info.st_mode) && now - info.st_mtime > kStaleSeconds) ::unlinkat(folder, entry->d_name, 0);
  }
  ::closedir(dir);
}

bool writeAll(int fd, const QByteArray& bytes) {
  const char* data = bytes.constData();
  qsizetype left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) {
      if (written == 0) errno = ENOSPC;
      return false;
    }
    data += written;
    left -= written;
  }
  return true;
}

// How the contents reach the temporary file: through its descriptor, or by
// its path; the reason of a failure.
using WriteContents = std::function<Status(int fd, const QString& temporaryPath)>;

Status replaceAtomically(const QString& path, const WriteContents& write, const std::function<bool()>& beforeRename) {
  const QFileInfo target(path);
  const QByteArray name = QFile::encodeName(target.fileName());
  if (name.isEmpty()) return Failure{QStringLiteral("没有文件名")};
  const QString folderPath = target.absolutePath();
  Descriptor folder(::open(QFile::encodeName(folderPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() < 0) return Failure{systemReason()};
  removeStaleTemporaries(folder.get());

  QByteArray temporaryName;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temporaryName = newTemporaryName();
    fd = ::openat(folder.get(), temporaryName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                  kFileMode);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return Failure{systemReason()};
  Descriptor file(fd);
  // Until the rename succeeds the temporary file goes again, whichever
  // way this function returns.
  struct TemporaryGuard {
    int folder;
    const char* name;
    bool keep = false;
    ~TemporaryGuard() {
      if (!keep) ::unlinkat(folder, name, 0);
    }
  } guard{folder.get(), temporaryName.constData()};

  const QString temporaryPath = folderPath + u'/' + QFile::decodeName(temporaryName);
  if (Status written = write(file.get(), temporaryPath); !written) return written;
  // A writer by name must have written the file this function created,
  // not something put in its place.
  struct stat created, named;
  if (::fstat(file.get(), &created) != 0 ||
      ::fstatat(folder.get(), temporaryName.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0)
    return Failure{systemReason()};
  if (created.st_dev != named.st_dev || created.st_ino != named.st_ino)
    return Failure{QStringLiteral("临时文件 %1 已被替换").arg(temporaryPath)};
  if (::fsync(file.get()) != 0 || !file.close()) return Failure{systemReason()};
  if (beforeRename && !beforeRename()) return Failure{QStringLiteral("写入后、改名前中断")};
  if (::renameat(folder.get(), temporaryName.constData(), folder.get(), name.constData()) != 0)
    return Failure{systemReason()};
  guard.keep = true;
  // The rename itself reaches the disk with the folder.
  if (::fsync(folder.get()) != 0) return Failure{systemReason()};
  return {};
}

}  // namespace

Status writeFileAtomically(const QString& path, const QByteArray& bytes, const std::function<bool()>& beforeRename) {
  return replaceAtomically(
      path,
      [&bytes](int fd, const QString&) -> Status {
        if (!writeAll(fd, bytes)) return Failure{systemReason()};
        return {};
      },
      beforeRename);
}

Status writeFileAtomicallyByName(const QString& path, const WriteByName& write) {
  return replaceAtomically(path, [&write](int, const QString& temporaryPath) { return write(temporaryPath); }, {});
}

}  // namespace xl
