#include "app/command.h"
#include "host/interface_translation.h"

#include <QApplication>
#include <QIcon>

namespace xl {

namespace {
int* programArgc = nullptr;
char** programArgv = nullptr;

// Only X11 and Wayland need a display named in the environment; Windows
// and macOS always have their desktop.
bool hasDisplay() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
         !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
  return true;
#endif
}
}  // namespace

const Command* findCommand(const QString& name) {
  for (const Command& c : commands())
    if (name == QString::fromLatin1(c.name)) return &c;
  return nullptr;
}

void setProgramArguments(int& argc, char** argv) {
  programArgc = &argc;
  programArgv = argv;
}

Status startWidgetApplication(bool onScreen, std::unique_ptr<QApplication>& application) {
  if (QCoreApplication::instance()) return {};
  if (!hasDisplay()) {
    if (onScreen)
      return Failure{QStringLiteral("没有图形显示 (DISPLAY 未设置)，无法打开窗口；不需要显示的命令见 xl314 help")};
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  Q_ASSERT(programArgc && programArgv);
  application = std::make_unique<QApplication>(*programArgc, programArgv);
  // The task bar shows the icon, and Wayland matches the window to the
  // desktop entry by its name.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/xl314.svg")));
  QGuiApplication::setDesktopFileName(QStringLiteral("xl314"));
  if (const Result<QTranslator*> translation = installQtTranslation(*application); !translation)
    qWarning("%s", qPrintable(translation.message()));
  return {};
}

}  // namespace xl
