#pragma once

#include "host/upload_writer.h"

#include <QString>
#include <functional>

namespace xl {

class PageForm;

// What writing one upload file came to.
struct UploadResult {
  QString writtenPath;  // absolute path of the written file; empty when nothing was written
  QString message;      // for the user: the written file, or where and why the write failed
};

// Writes the upload file of row 1 of `record` (docs/upload-format.md) into
// `directory`, creating the folder when it is missing. The file is named
// from the record's station code, year and month ("01_202612.txt") and
// replaces an earlier one of that name only when it is complete
// (writeFileAtomically, which also explains `beforeRename`).
UploadResult writeUploadFile(const QString& directory, const PageForm& record, int reportType,
                             const std::function<bool()>& beforeRename = {});

// The upload writer f_szyb that the hosts run: writes the file and shows the
// result's message in a message box titled `messageTitle`.
UploadWriter uploadWriter(const QString& messageTitle);

}  // namespace xl
