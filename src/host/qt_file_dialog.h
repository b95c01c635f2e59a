#pragma once

#include "platform/result.h"

#include <QString>

class QWidget;

namespace xl {

enum class FileDialogMode { Open, Save };

// Asks for a file in Qt's file dialog, which opens in fileDialogFolder()
// (proposing `name` there when saving), and keeps the chosen file's folder
// for the next dialog. The path is empty when the user cancels. A folder
// that could not be read or kept fails `folder`; the chosen file is given
// all the same.
struct ChosenFile {
  QString path;
  Status folder;
};
ChosenFile chooseFile(QWidget* parent, FileDialogMode mode, const QString& title, const QString& name,
                      const QString& filter);

}  // namespace xl
