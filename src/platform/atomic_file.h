#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>
#include <functional>

namespace xl {

// Writes `bytes` to the file `path` in one piece: into a new file of a
// temporary name in the same folder (".xl314-XXXXXX.tmp"), synced to disk,
// then renamed over `path`. An earlier file at `path` is replaced only by
// the complete new one; on any failure it stays as it was and no temporary
// file is left.
//
// A symbolic link at `path` is replaced by the new file, never followed:
// what the link points to is left alone. The folder itself may be a link.
// The new file is created with mode 0644 less the umask's bits, so it is
// never writable by group or others. Temporary files of an earlier write
// that was interrupted (a killed program) and are older than a minute are
// removed from the folder first. A full disk says "磁盘空间不足".
//
// A failure says why the file was not written. `beforeRename`,
// when given, runs once the temporary file is complete and synced;
// returning false abandons the write at that point, as a failure between
// writing and renaming would.
Status writeFileAtomically(const QString& path, const QByteArray& bytes,
                           const std::function<bool()>& beforeRename = {});

// The same for a library that writes a file by its name: `write` gets the
// temporary file's path and writes the whole file there, or fails saying
// why. The file must still be the one created for it when
// `write` returns.
using WriteByName = std::function<Status(const QString& temporaryPath)>;
Status writeFileAtomicallyByName(const QString& path, const WriteByName& write);

}  // namespace xl
