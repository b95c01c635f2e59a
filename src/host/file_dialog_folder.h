#pragma once

#include "platform/result.h"

#include <QString>

namespace xl {

// The folder a file dialog opens in: that of the file last chosen in one,
// kept in [gui] of the user's settings file, while it still exists; the
// user's documents folder before (the home folder where it has none). A
// settings file that cannot be read gives the documents folder, and `read`
// says why.
struct DialogFolder {
  QString path;
  Status read;
};
DialogFolder fileDialogFolder();

// Keeps the folder of the file `chosen` in a file dialog for the next one;
// without a user folder there is nothing to keep and nothing fails.
Status rememberFileDialogFolder(const QString& chosen);

}  // namespace xl
