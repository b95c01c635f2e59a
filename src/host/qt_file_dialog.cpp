#include "host/qt_file_dialog.h"

#include "host/file_dialog_folder.h"

#include <QDir>
#include <QFileDialog>

namespace xl {

ChosenFile chooseFile(QWidget* parent, FileDialogMode mode, const QString& title, const QString& name,
                      const QString& filter) {
  DialogFolder folder = fileDialogFolder();
  const QString start = QDir(folder.path).filePath(name);
  const QString file = mode == FileDialogMode::Save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                                                    : QFileDialog::getOpenFileName(parent, title, start, filter);
  if (file.isEmpty()) return {file, folder.read};
  Status kept = rememberFileDialogFolder(file);
  return {file, kept ? folder.read : kept};
}

}  // namespace xl
