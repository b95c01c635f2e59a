/*
 * Remembers the folder of the last file chosen in a dialog under one key of the user's settings,
 * and offers it again while it exists.
 */
#include "host/file_dialog_folder.h"

#include "host/gui_settings.h"
#include "host/settings_keys.h"
#include "host/settings_locations.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace xl {

DialogFolder fileDialogFolder() {
  // A home without its documents folder: the home folder itself.
  QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QFileInfo(documents).isDir()) documents = QDir::homePath();
  const std::optional<QString> file = userSettingsFile();
  if (!file) return {documents, {}};
  const auto values = readGuiSettings(*file);
  // The error travels with a usable path, so a caller can open the dialog and still report the
  // failure.
  if (!values) return {documents, values.error()};
  const auto last = values->find(fileDialogFolderKey());
  if (last == values->end() || !QFileInfo(last->second).isDir()) return {documents, {}};
  return {last->second, {}};
}

Status rememberFileDialogFolder(const QString& chosen) {
  const std::optional<QString> file = userSettingsFile();
  if (!file) return {};
  // absolutePath() drops the file name: /a/b.db gives /a.
  const QString folder = QFileInfo(chosen).absolutePath();
  // The predicate accepts this one key, so the group's other lines stay.
  return writeGuiSettings(*file, [](const QString& key) { return key == fileDialogFolderKey(); },
                          {{fileDialogFolderKey(), folder}});
}

}  // namespace xl
