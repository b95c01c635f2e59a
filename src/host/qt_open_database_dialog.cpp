/*
 * Builds a modal dialog around one editable combo box and returns the trimmed text it holds on
 * acceptance. The offered entries, typing and the file chooser all feed that same text, so nothing
 * needs to track where a database came from. The accept button follows the text and stays disabled
 * while it is blank. All widgets live only for the duration of the call.
 */
#include "host/qt_open_database_dialog.h"

#include "host/qt_file_dialog.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace xl {

QString chooseDatabase(QWidget* parent, const QStringList& offered) {
  QDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("open_database"));
  dialog.setWindowTitle(QStringLiteral("打开数据库"));

  auto* target = new QComboBox(&dialog);
  target->setObjectName(QStringLiteral("database"));
  // The file path set further down need not be in the list; only an editable box takes such a text
  // as its current one.
  target->setEditable(true);
  target->addItems(offered);
  target->setMinimumContentsLength(48);
  auto* browse = new QPushButton(QStringLiteral("选择文件…"), &dialog);
  // Where the file dialog's folder could not be read or kept.
  auto* note = new QLabel(&dialog);
  note->setObjectName(QStringLiteral("note"));
  note->setWordWrap(true);
  note->hide();
  // The reference captures are sound because the dialog runs inside this function, so the locals
  // outlive each click.
  QObject::connect(browse, &QPushButton::clicked, &dialog, [&] {
    const ChosenFile chosen =
        chooseFile(&dialog, FileDialogMode::Open, QStringLiteral("选择 SQLite 数据库文件"), QString(),
                   QStringLiteral("SQLite 数据库 (*.sqlite *.sqlite3 *.db);;所有文件 (*)"));
    // A folder failure does not discard the choice: the note shows the reason and a non-empty path
    // is still taken over. The next successful round clears and hides the note again.
    note->setText(chosen.folder ? QString() : chosen.folder.message());
    note->setVisible(!chosen.folder);
    if (!chosen.path.isEmpty()) target->setCurrentText(chosen.path);
  });

  auto* buttons = new QDialogButtonBox(&dialog);
  QPushButton* open = buttons->addButton(QStringLiteral("打开"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  const auto allowOpen = [&] { open->setEnabled(!target->currentText().trimmed().isEmpty()); };
  QObject::connect(target, &QComboBox::currentTextChanged, &dialog, allowOpen);
  // The items were added before the signal was connected, so the button's first state has to be
  // set by hand.
  allowOpen();

  auto* row = new QHBoxLayout;
  row->addWidget(target, 1);
  row->addWidget(browse);
  auto* layout = new QVBoxLayout(&dialog);
  layout->addWidget(
      new QLabel(QStringLiteral("SQLite 数据库文件，或 PostgreSQL 地址 (postgresql://主机/数据库)："), &dialog));
  layout->addLayout(row);
  layout->addWidget(note);
  layout->addWidget(buttons);

  // Empty stands for cancelling, which an accepted dialog cannot produce because blank text keeps
  // the button disabled.
  if (dialog.exec() != QDialog::Accepted) return QString();
  return target->currentText().trimmed();
}

}  // namespace xl
