#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <functional>

namespace xl {

// Writes a file of the export through a temporary file in the target folder
// that replaces the target only when it is complete: a failed write leaves
// no half-written file and keeps what was there. `write` fills the device and
// returns false, with `error` set, when it cannot. False with `error` set
// when the file cannot be written.
bool saveExportFile(const QString& path, const std::function<bool(QIODevice& device, QString* error)>& write,
                    QString* error);
// The same for a file whose bytes are ready.
bool saveExportBytes(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace xl
