#pragma once

#include <QStringList>

namespace xl {

// xl314 upload --period YYYY-MM [host options]: writes the upload file of a
// period's stored record and prints its path; the window's messages go to
// standard error. `arguments` as for
// a Command.
int runUpload(const QStringList& arguments);

}  // namespace xl
