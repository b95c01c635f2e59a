#pragma once

#include "platform/result.h"

#include <QByteArray>
#include <QString>

namespace xl {

// Writes a file of the export in one piece (writeFileAtomically): through a
// temporary file in the target folder that replaces the target only when it
// is complete, so a failed write leaves no half-written file and keeps what
// was there, and a link at the target is replaced, not followed. False
// with `error` naming the file and the reason when it cannot be written.
Status saveExportFile(const QString& path, const QByteArray& bytes);

// The message of an export file that could not be written for `reason`.
QString exportFileFailure(const QString& path, const QString& reason);

}  // namespace xl
