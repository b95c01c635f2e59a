#pragma once

#include <QByteArray>
#include <QString>

namespace xl {

// Writes a file of the export in one piece: through a temporary file in the
// target folder that replaces the target only when it is complete, so a
// failed write leaves no half-written file and keeps what was there. False
// with `error` naming the file and the reason when it cannot be written.
bool saveExportFile(const QString& path, const QByteArray& bytes, QString* error);

}  // namespace xl
