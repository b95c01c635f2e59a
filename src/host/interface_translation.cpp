/*
 * Looks for a Chinese translation of Qt's own texts, the locale's variant before Simplified
 * Chinese, and installs what it finds.
 */
#include "host/interface_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace xl {

Result<QTranslator*> installQtTranslation(QCoreApplication& application) {
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  auto* translator = new QTranslator(&application);
  const QLocale locale;
  const bool loaded = (locale.language() == QLocale::Chinese &&
                       translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)) ||
                      translator->load(QStringLiteral("qtbase_zh_CN"), folder);
  if (!loaded || !QCoreApplication::installTranslator(translator)) {
    // The application is the parent and would otherwise keep the unused translator until it ends.
    delete translator;
    return Failure{
        QStringLiteral("未找到 Qt 的中文翻译 (%1/qtbase_zh_CN.qm)：请安装软件包 qt6-translations-l10n").arg(folder)};
  }
  return translator;
}

}  // namespace xl
