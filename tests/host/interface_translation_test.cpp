/*
 * Switches the default locale in turn to Chinese, English and German, installs the Qt translation
 * each time, and reads the button and menu texts of widgets built afterwards. The expected texts
 * are the same in each round. A second test renders the program icon and looks at one pixel.
 */
#include "host/interface_translation.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QIcon>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QScopeGuard>
#include <QTranslator>
#include <memory>

namespace xl {
namespace {

QStringList actionTexts(const QMenu& menu) {
  QStringList texts;
  // Qt puts the shortcut after a tab, so "复制(&C)\tCtrl+C" is cut to "复制(&C)" and the expected
  // lists hold no key names.
  for (const QAction* action : menu.actions())
    if (!action->isSeparator()) texts << action->text().section(u'\t', 0, 0);
  return texts;
}

// Qt's own texts are Chinese under a Chinese locale and under any other.
TEST(InterfaceTranslation, FileDialogAndContextMenuReadInChineseWhateverTheLocale) {
  // A default-constructed QLocale takes the current default, so this must come before the first
  // setDefault.
  const QLocale previous;
  for (const QLocale& locale :
       {QLocale(QLocale::Chinese, QLocale::China), QLocale(QLocale::English, QLocale::UnitedStates),
        QLocale(QLocale::German, QLocale::Germany)}) {
    SCOPED_TRACE(locale.name().toStdString());
    QLocale::setDefault(locale);
    const Result<QTranslator*> installed = installQtTranslation(*QCoreApplication::instance());
    ASSERT_TRUE(installed) << installed.message().toStdString();
    QTranslator* translator = *installed;
    // Runs at the end of each round and also when an ASSERT returns early, so no translator is
    // left for the next locale. Declared before the widgets, it runs after they are destroyed.
    const auto restore = qScopeGuard([&] {
      QCoreApplication::removeTranslator(translator);
      delete translator;
      QLocale::setDefault(previous);
    });

    QFileDialog dialog;
    // A native dialog has no Qt child widgets, and findChild would return null.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QStringList buttonTexts;
    for (const QAbstractButton* button : buttons->buttons()) buttonTexts << button->text();
    EXPECT_EQ(buttonTexts, (QStringList{QStringLiteral("保存(&S)"), QStringLiteral("取消")}));

    QLineEdit edit;
    // The caller owns the menu that QLineEdit creates.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_EQ(actionTexts(*menu),
              (QStringList{QStringLiteral("撤消(&U)"), QStringLiteral("重做(&R)"), QStringLiteral("剪切(&T)"),
                           QStringLiteral("复制(&C)"), QStringLiteral("粘贴(&P)"), QStringLiteral("删除"),
                           QStringLiteral("全选")}));
  }
}

// The window icon comes with the program: it draws without the icon theme.
TEST(InterfaceTranslation, ProgramIconDraws) {
  const QIcon icon(QStringLiteral(":/xl314.svg"));
  const QImage image = icon.pixmap(32, 32).toImage();
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(32, 32));
  EXPECT_NE(image.pixelColor(16, 4).alpha(), 0) << "the icon's title bar is drawn";
}

}  // namespace
}  // namespace xl
