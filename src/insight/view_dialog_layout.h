#pragma once

#include <QList>

class QDialog;
class QLabel;
class QWidget;

namespace xl {

// The layout that the insight dialogs share: a row of controls (the widget
// that takes the extra width first), the content below them, a line for
// messages and the button 关闭, which rejects the dialog.
void layOutViewDialog(QDialog& dialog, const QList<QWidget*>& controls, QWidget* content, QLabel* message);

}  // namespace xl
