#pragma once

#include "host/upload_writer.h"

#include <QString>
#include <functional>

namespace xl {

class PageForm;

// Writes the upload file of row 1 of `record` (docs/upload-format.md) into
// `directory`, creating the folder when it is missing. The file is named
// from the record's station code, year and month ("01_202612.txt") and
// replaces an earlier one of that name only when it is complete
// (writeFileAtomically, which also explains `beforeRename`). Returns the
// written file's absolute path, or a failure that says where and why.
Result<QString> writeUploadFile(const QString& directory, const PageForm& record, int reportType,
                                const std::function<bool()>& beforeRename = {});
// What the user is told of the file written at `path`.
QString uploadWrittenMessage(const QString& path);

// The upload writer f_szyb that the hosts run: writes the file and shows the
// result's message in a message box titled `messageTitle`.
UploadWriter uploadWriter(const QString& messageTitle);

}  // namespace xl
