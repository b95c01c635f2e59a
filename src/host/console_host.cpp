/*
 * Lets the report module run without a window: ConsoleHost answers its questions from fixed
 * answers and writes the conversation as text. The option functions work in pairs, one registering
 * options before parsing, the other checking what was given. Verbosity is read apart from the
 * answers, yet ConsoleHost takes it from ConsoleAnswers::verbosity, so a caller has to put it
 * there before constructing the host, which keeps its own copy.
 */
#include "host/console_host.h"

#include "host/help_topics.h"

namespace xl {

namespace {

const QString kAnswerOption = QStringLiteral("answer");
const QString kDialogOption = QStringLiteral("dialog");
const QString kQuietOption = QStringLiteral("quiet");
const QString kVerboseOption = QStringLiteral("verbose");

QString buttonText(int button) {
  if (button == 1) return QStringLiteral("是");
  return button == 2 ? QStringLiteral("否") : QStringLiteral("取消");
}

}  // namespace

void addConsoleAnswerOptions(QCommandLineParser& parser) {
  parser.addOption(QCommandLineOption(kAnswerOption, QStringLiteral("对所有“是/否”提问的回答 (缺省为预选的回答)"),
                                      QStringLiteral("yes|no")));
  parser.addOption(QCommandLineOption(
      kDialogOption, QStringLiteral("生成前对话框的回答：0 生成，1 显示已存月报，2 关闭月报窗口 (缺省为 1)"),
      QStringLiteral("0|1|2")));
}

Result<ConsoleAnswers> consoleAnswersFrom(const QCommandLineParser& parser) {
  ConsoleAnswers answers;
  auto refuse = [](const QString& option, const QString& value) {
    return Failure{QStringLiteral("选项值无效：--%1 \"%2\"").arg(option, value)};
  };
  if (parser.isSet(kAnswerOption)) {
    const QString value = parser.value(kAnswerOption);
    // The comparison is exact and case-sensitive: "Yes" is refused, not taken as yes.
    if (value == u"yes")
      answers.question = 1;
    else if (value == u"no")
      answers.question = 2;
    else
      return refuse(kAnswerOption, value);
  }
  if (parser.isSet(kDialogOption)) {
    const QString value = parser.value(kDialogOption);
    // Comparing the text before converting it admits just these three spellings; "01" is refused
    // although toInt() would read it as 1.
    if (value == u"0" || value == u"1" || value == u"2")
      answers.dialog = value.toInt();
    else
      return refuse(kDialogOption, value);
  }
  return answers;
}

void addConsoleVerbosityOptions(QCommandLineParser& parser) {
  parser.addOption(QCommandLineOption(kQuietOption, QStringLiteral("只输出结果和错误")));
  parser.addOption(QCommandLineOption(kVerboseOption, QStringLiteral("也输出月报窗口的提问及其回答")));
}

Result<ConsoleVerbosity> consoleVerbosityFrom(const QCommandLineParser& parser) {
  if (parser.isSet(kQuietOption) && parser.isSet(kVerboseOption))
    return Failure{QStringLiteral("--quiet 与 --verbose 只能给出其一")};
  if (parser.isSet(kQuietOption)) return ConsoleVerbosity::Quiet;
  return parser.isSet(kVerboseOption) ? ConsoleVerbosity::Verbose : ConsoleVerbosity::Normal;
}

// The stream is held by reference and must outlive the host.
ConsoleHost::ConsoleHost(ConsoleAnswers answers, QTextStream& messages, UploadWriter uploadWriter)
    : answers_(answers), messages_(messages), uploadWriter_(std::move(uploadWriter)) {}

int ConsoleHost::messageBox(const QString& title, const QString& text, Buttons buttons, int defaultButton,
                            const QString& detail) {
  const bool question = buttons != Buttons::Ok;
  // One answer serves every question. With question set to 2, a box whose default is 1 returns 2;
  // with question unset it returns 1. Since the options give only 1 or 2, cancel (3) results only
  // from a default of 3. A plain notice returns 1.
  const int answer = question ? answers_.question.value_or(defaultButton) : 1;
  // Below verbose a question leaves no trace, its detail text included. Notices do not stop here
  // and are written even in quiet mode.
  if (question && answers_.verbosity != ConsoleVerbosity::Verbose) return answer;
  messages_ << title << ": " << text;
  if (question) messages_ << (buttons == Buttons::YesNo ? " [是/否] " : " [是/否/取消] ") << buttonText(answer);
  messages_ << Qt::endl;
  if (!detail.isEmpty()) messages_ << "  " << detail << Qt::endl;
  return answer;
}

void ConsoleHost::showStatusMessage(const QString& text) {
  if (answers_.verbosity != ConsoleVerbosity::Quiet) messages_ << text << Qt::endl;
}

int ConsoleHost::openPreGenerationDialog() {
  if (answers_.verbosity == ConsoleVerbosity::Verbose) messages_ << "生成前确认: " << answers_.dialog << Qt::endl;
  return answers_.dialog;
}

int ConsoleHost::f_szyb(const QString& directory, const PageForm& record, int reportType) {
  return runUploadWriter(uploadWriter_, *this, directory, record, reportType);
}

int ConsoleHost::f_open_help(int topic) {
  const std::optional<QString> text = helpTopicText(topic);
  if (!text) {
    // This line is written at every verbosity, so a quiet run also learns why -1 came back.
    messages_ << "没有帮助主题 " << topic << Qt::endl;
    return -1;
  }
  messages_ << *text << Qt::endl;
  return 1;
}

}  // namespace xl
