#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace xl {

// The dialog of 文件 → 打开数据库…: a SQLite file, chosen with the file
// dialog or typed, or a PostgreSQL address typed in; `offered` fills its
// list. Returns the database, or an empty text when the user cancels.
QString chooseDatabase(QWidget* parent, const QStringList& offered);

}  // namespace xl
