#include "app/command.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

void printUsage(QTextStream& stream) {
  stream << "用法：xl314 [命令] [选项]\n\n"
         << "不带命令时打开主窗口和售后服务月报窗口。\n\n"
         << "命令：\n";
  for (const xl::Command& c : xl::commands())
    stream << "  " << QString::fromLatin1(c.name).leftJustified(17) << QString::fromUtf8(c.summary) << '\n';
  stream << "\n设置依次读取自系统设置文件 (/etc/xdg/xl314/xl314.ini)、用户设置文件 (~/.config/xl314/xl314.ini)、"
            "--settings 指定的文件和命令行，后者优先；'xl314 settings' 列出生效的值及其来源。\n"
         << "\n'xl314 命令 --help' 列出一个命令的选项；'xl314 --version' 显示版本。\n";
}

// Qt's notes that tell a user nothing they could act on: the fallback for a
// missing XDG_RUNTIME_DIR, and the offscreen platform's missing window hints.
QtMessageHandler qtHandler = nullptr;

void dropPlatformNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && (message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set") ||
                               message == u"This plugin does not support propagateSizeHints()"))
    return;
  if (qtHandler)
    qtHandler(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

int main(int argc, char** argv) {
  qtHandler = qInstallMessageHandler(dropPlatformNotes);
  QCoreApplication::setApplicationName(QStringLiteral("xl314"));
  QCoreApplication::setApplicationVersion(QStringLiteral(XL314_VERSION));

  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.push_back(QString::fromLocal8Bit(argv[i]));
  QString name = arguments.value(1);
  if (name == u"help" || name == u"--help" || name == u"-h") {
    QTextStream out(stdout);
    printUsage(out);
    return 0;
  }
  if (name == u"--version" || name == u"-v") {
    QTextStream(stdout) << "xl314 " << QCoreApplication::applicationVersion() << '\n';
    return 0;
  }
  // Options without a command belong to the GUI.
  if (name.isEmpty() || name.startsWith(u'-')) name = QStringLiteral("gui");

  const xl::Command* command = nullptr;
  for (const xl::Command& c : xl::commands())
    if (name == QString::fromLatin1(c.name)) command = &c;
  if (!command) {
    QTextStream err(stderr);
    err << "xl314: 未知命令：" << name << "\n\n";
    printUsage(err);
    return 2;
  }

  // A command that draws starts its QApplication itself once its options are
  // read, so that its help and its usage errors need no display.
  xl::setProgramArguments(argc, argv);
  std::unique_ptr<QCoreApplication> app;
  if (!command->needsWidgets) app = std::make_unique<QCoreApplication>(argc, argv);

  if (arguments.size() < 2 || arguments[1] != QString::fromLatin1(command->name))
    arguments.insert(1, QString::fromLatin1(command->name));
  return command->run(arguments);
}
