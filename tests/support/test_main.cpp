#include <gtest/gtest.h>

#include <QTemporaryDir>

#ifdef XL314_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#endif

// Every test program runs under a Qt application (offscreen in CTest): a
// QApplication where its tests show widgets, a QGuiApplication, which the
// printout's fonts need, everywhere else.
// The user's and the system's folders are a temporary folder's, so that no
// test reads the settings in /etc or the home folder or writes there.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const QTemporaryDir folders;
  if (!folders.isValid()) return 1;
  for (const char* variable : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME"})
    qputenv(variable, (folders.path() + u'/' + QString::fromLatin1(variable)).toLocal8Bit());
  TestApplication app(argc, argv);
  // The program's name, which its folders are named after.
  TestApplication::setApplicationName(QStringLiteral("xl314"));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
