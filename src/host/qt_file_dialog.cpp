/*
 * Runs Qt's open or save dialog in the remembered folder and remembers where the chosen file lies.
 */
#include "host/qt_file_dialog.h"

#include "host/file_dialog_folder.h"

#include <QDir>
#include <QFileDialog>

namespace xl {

QString chooseFile(QWidget* parent, FileDialogMode mode, const QString& title, const QString& name,
                   const QString& filter, QString* error) {
  const QString start = QDir(fileDialogFolder(error)).filePath(name);
  QString file = mode == FileDialogMode::Save ? QFileDialog::getSaveFileName(parent, title, start, filter)
                                              : QFileDialog::getOpenFileName(parent, title, start, filter);
  // An empty path means the user cancelled, and the remembered folder then stays unchanged.
  if (!file.isEmpty()) rememberFileDialogFolder(file, error);
  return file;
}

}  // namespace xl
