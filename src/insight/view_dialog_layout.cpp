/*
 * Arranges widgets the caller has made, giving spare height to the content.
 */
#include "insight/view_dialog_layout.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace xl {

void layOutViewDialog(QDialog& dialog, const QList<QWidget*>& controls, QWidget* content, QLabel* message) {
  auto* top = new QHBoxLayout;
  // Stretch 1 goes to the first control, 0 to the rest; an empty list never reaches front().
  for (QWidget* control : controls) top->addWidget(control, control == controls.front() ? 1 : 0);
  auto* buttons = new QDialogButtonBox(&dialog);
  buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
  // Built on the dialog, the layout makes the widgets added to it the dialog's children.
  auto* layout = new QVBoxLayout(&dialog);
  layout->addLayout(top);
  layout->addWidget(content, 1);
  layout->addWidget(message);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
}

}  // namespace xl
