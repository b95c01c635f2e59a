#pragma once

#include <QString>

namespace xl {

// The folder a file dialog opens in: that of the file last chosen in one,
// kept in [gui] of the user's settings file, while it still exists; the
// user's documents folder before (the home folder where it has none). A settings file that cannot be read
// gives the documents folder, with `error` saying why.
QString fileDialogFolder(QString* error);

// Keeps the folder of the file `chosen` in a file dialog for the next one.
// False with `error` saying why; without a user folder there is nothing to
// keep and nothing fails.
bool rememberFileDialogFolder(const QString& chosen, QString* error);

}  // namespace xl
