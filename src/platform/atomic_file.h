#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>

namespace xl {

// Writes `bytes` to the file `path` in one piece: into a temporary file in
// the same folder, flushed and synced to disk, then renamed over `path`. An
// earlier file at `path` is replaced only by the complete new one; on any
// failure it stays as it was and no temporary file is left. Returns the
// reason of a failure, nothing on success.
//
// `beforeRename`, when given, runs once the temporary file is complete and
// synced; returning false abandons the write at that point, as a failure
// between writing and renaming would.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes,
                                           const std::function<bool()>& beforeRename = {});

}  // namespace xl
