#pragma once

#include <QString>

class QWidget;

namespace xl {

enum class FileDialogMode { Open, Save };

// Asks for a file in Qt's file dialog, which opens in fileDialogFolder()
// (proposing `name` there when saving), and keeps the chosen file's folder
// for the next dialog. Empty when the user cancels. A folder that could not
// be read or kept is said in `error`; the chosen file is given all the same.
QString chooseFile(QWidget* parent, FileDialogMode mode, const QString& title, const QString& name,
                   const QString& filter, QString* error);

}  // namespace xl
