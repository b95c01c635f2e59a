#pragma once

#include "platform/result.h"

#include <QString>
#include <functional>

namespace xl {

class Host;
class PageForm;

// The upload writer behind Host::f_szyb, supplied to the hosts by the layer
// that builds it. It writes the upload file of row 1 of `record` into
// `directory` and tells the user through `host` what it wrote or why it
// failed. Returns the path of the written file, or the failure told.
using UploadWriter =
    std::function<Result<QString>(Host& host, const QString& directory, const PageForm& record, int reportType)>;

// Host::f_szyb of a host that hands the upload to `writer`: 1 when the file
// was written, -1 when not. A host without a writer is a programming error.
int runUploadWriter(const UploadWriter& writer, Host& host, const QString& directory, const PageForm& record,
                    int reportType);

}  // namespace xl
