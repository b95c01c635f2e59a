/*
 * Writes the upload file of a record into a folder and tells the user the outcome.
 * writeUploadFile() builds the content, prepares the folder and hands over to the atomic write;
 * uploadWriter() wraps it in a callback that shows the path or the failure in a message box.
 */
#include "upload/upload_writer.h"

#include "host/host.h"
#include "platform/atomic_file.h"
#include "upload/upload_file.h"

#include <QDir>
#include <QFileInfo>

namespace xl {

namespace {

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

Failure failure(const QString& path, const QString& reason) {
  return Failure{QStringLiteral("无法生成上载文件 %1：%2").arg(shown(path), reason)};
}

}  // namespace

Result<QString> writeUploadFile(const QString& directory, const PageForm& record, int reportType,
                                const std::function<bool()>& beforeRename) {
  const QDir folder(directory);
  // Built before the folder is touched, so a refused record creates no directory. A failure gives
  // no file name, hence a message that names the folder alone.
  const Result<UploadFile> file = buildUploadFile(record, reportType);
  if (!file)
    return Failure{
        QStringLiteral("无法在目录 %1 中生成上载文件：%2").arg(shown(folder.absolutePath()), file.message())};

  const QString path = folder.absoluteFilePath(file->fileName);
  const QFileInfo folderInfo(folder.absolutePath());
  // A missing folder passes, since mkpath() below creates it with its parents.
  if (folderInfo.exists() && !folderInfo.isDir())
    return failure(path, QStringLiteral("%1 不是目录").arg(shown(folder.absolutePath())));
  if (!folder.mkpath(QStringLiteral(".")))
    return failure(path, QStringLiteral("无法创建目录 %1").arg(shown(folder.absolutePath())));
  if (const Status written = writeFileAtomically(path, file->content, beforeRename); !written)
    return failure(path, written.message());
  return path;
}

QString uploadWrittenMessage(const QString& path) { return QStringLiteral("已生成上载文件：%1").arg(shown(path)); }

UploadWriter uploadWriter(const QString& messageTitle) {
  return [messageTitle](Host& host, const QString& directory, const PageForm& record, int reportType) {
    Result<QString> written = writeUploadFile(directory, record, reportType);
    host.messageBox(messageTitle, written ? uploadWrittenMessage(*written) : written.message());
    // The caller gets the path or the failure too, once the message has been shown.
    return written;
  };
}

}  // namespace xl
