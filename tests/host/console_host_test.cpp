/*
 * Drives the console host as a user without windows would: answers come from command line options
 * or defaults, and what would be shown is written to a text stream. The tests parse options into
 * answers, build a host on a transcript, call it, and compare both the button returned and the
 * exact text. Verbosity changes the text alone, so a test that wants to see a question has to ask
 * for the verbose form.
 */
#include "host/console_host.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QCommandLineParser>

namespace xl {
namespace {

// The parser takes the first list element as the program's name, so it is put before the options.
// A parse error fails the test here, while a bad value passes the parser and comes back as the
// refusal of consoleAnswersFrom.
Result<ConsoleAnswers> answersOf(const QStringList& options) {
  QCommandLineParser parser;
  addConsoleAnswerOptions(parser);
  EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("xl314")} + options)) << parser.errorText().toStdString();
  return consoleAnswersFrom(parser);
}

// Collects what a host writes. `text` is declared before `stream`, which holds its address, so
// that it is destroyed after it.
struct Transcript {
  QString text;
  QTextStream stream{&text};
};

TEST(ConsoleHost, MessagesGoToTheStreamAndOkAnswersTheFirstButton) {
  Transcript out;
  ConsoleHost host({}, out.stream);
  EXPECT_EQ(host.messageBox(QStringLiteral("提示"), QStringLiteral("年份信息不正确!")), 1);
  EXPECT_EQ(out.text, QStringLiteral("提示: 年份信息不正确!\n"));
}

// Button 1 is 是 and button 2 is 否. The cases with --answer preselect the opposite button, so a
// host that ignored the option would return the wrong number.
TEST(ConsoleHost, QuestionsTakeThePreselectedButtonUnlessAnswered) {
  struct Case {
    QStringList options;
    int preselected;
    int expected;
    const char* echoed;
  };
  const Case cases[] = {
      {{}, 2, 2, "否"},
      {{}, 1, 1, "是"},
      {{QStringLiteral("--answer"), QStringLiteral("yes")}, 2, 1, "是"},
      {{QStringLiteral("--answer"), QStringLiteral("no")}, 1, 2, "否"},
  };
  for (const Case& c : cases) {
    auto answers = answersOf(c.options);
    ASSERT_TRUE(succeeded(answers));
    // At the normal verbosity a question is answered without being written, and the transcript
    // compared below would be empty.
    answers->verbosity = ConsoleVerbosity::Verbose;
    Transcript out;
    ConsoleHost host(*answers, out.stream);
    EXPECT_EQ(
        host.messageBox(QStringLiteral("提示"), QStringLiteral("重新生成月报吗?"), Host::Buttons::YesNo, c.preselected),
        c.expected)
        << c.options.join(u' ').toStdString();
    EXPECT_EQ(out.text, QStringLiteral("提示: 重新生成月报吗? [是/否] %1\n").arg(QString::fromUtf8(c.echoed)));
  }
}

TEST(ConsoleHost, DetailTextThreeButtonQuestionAndStatusNoteEachTakeTheirLine) {
  Transcript out;
  ConsoleHost host({.verbosity = ConsoleVerbosity::Verbose}, out.stream);
  // The detail text goes on a line of its own under the message, indented by two spaces.
  EXPECT_EQ(host.messageBox(QStringLiteral("提示"), QStringLiteral("第四页更新失败！"), Host::Buttons::Ok, 1,
                            QStringLiteral("CHECK constraint failed")),
            1);
  EXPECT_EQ(
      host.messageBox(QStringLiteral("提示"), QStringLiteral("月报已修改，是否保存？"), Host::Buttons::YesNoCancel, 1),
      1);
  host.showStatusMessage(QStringLiteral("月报已保存 08:00:00"));
  EXPECT_EQ(out.text, QStringLiteral("提示: 第四页更新失败！\n  CHECK constraint failed\n"
                                     "提示: 月报已修改，是否保存？ [是/否/取消] 是\n"
                                     "月报已保存 08:00:00\n"));
}

// The same conversation told by each verbosity: the questions and the
// dialog are answered alike, only what is written differs.
TEST(ConsoleHost, VerbosityDecidesWhatIsTold) {
  // Quiet keeps the plain message only, the default adds the status note, and verbose adds the
  // question and the dialog with the answers they got.
  const std::pair<QStringList, QString> cases[] = {
      {{QStringLiteral("--quiet")}, QStringLiteral("提示: 尚未生成月报！\n")},
      {{}, QStringLiteral("提示: 尚未生成月报！\n月报已保存 08:00:00\n")},
      {{QStringLiteral("--verbose")},
       QStringLiteral("提示: 重新生成月报吗? [是/否] 否\n生成前确认: 1\n"
                      "提示: 尚未生成月报！\n月报已保存 08:00:00\n")},
  };
  for (const auto& [options, told] : cases) {
    QCommandLineParser parser;
    addConsoleVerbosityOptions(parser);
    ASSERT_TRUE(parser.parse(QStringList{QStringLiteral("xl314")} + options));
    const Result<ConsoleVerbosity> verbosity = consoleVerbosityFrom(parser);
    ASSERT_TRUE(verbosity) << verbosity.message().toStdString();
    Transcript out;
    ConsoleHost host({.verbosity = *verbosity}, out.stream);
    EXPECT_EQ(host.messageBox(QStringLiteral("提示"), QStringLiteral("重新生成月报吗?"), Host::Buttons::YesNo, 2), 2);
    EXPECT_EQ(host.openPreGenerationDialog(), 1);
    host.messageBox(QStringLiteral("提示"), QStringLiteral("尚未生成月报！"));
    host.showStatusMessage(QStringLiteral("月报已保存 08:00:00"));
    EXPECT_EQ(out.text, told) << options.join(u' ').toStdString();
  }
  // The two options together are valid for the parser; the refusal has to come from
  // consoleVerbosityFrom.
  QCommandLineParser both;
  addConsoleVerbosityOptions(both);
  ASSERT_TRUE(both.parse({QStringLiteral("xl314"), QStringLiteral("--quiet"), QStringLiteral("--verbose")}));
  const Result<ConsoleVerbosity> refused = consoleVerbosityFrom(both);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.message().contains(QStringLiteral("--quiet"))) << refused.message().toStdString();
}

TEST(ConsoleHost, PreGenerationDialogAnswersOneUnlessGiven) {
  Transcript out;
  const Result<ConsoleAnswers> defaults = answersOf({});
  ASSERT_TRUE(succeeded(defaults));
  ConsoleHost unanswered(*defaults, out.stream);
  EXPECT_EQ(unanswered.openPreGenerationDialog(), 1);
  // These are the accepted answers; 0 is among them and must not be taken for "not given", which
  // would yield 1. The next test has 3 refused.
  for (int given : {0, 1, 2}) {
    const auto answers = answersOf({QStringLiteral("--dialog"), QString::number(given)});
    ASSERT_TRUE(succeeded(answers));
    ConsoleHost host(*answers, out.stream);
    EXPECT_EQ(host.openPreGenerationDialog(), given);
  }
}

TEST(ConsoleHost, InvalidAnswersAreRefusedNamingTheOption) {
  // An option given with an empty value is refused as well and does not fall back to the default.
  // The quotes in the expected text make the empty value visible.
  const std::pair<QStringList, QString> cases[] = {
      {{QStringLiteral("--answer"), QStringLiteral("maybe")}, QStringLiteral("--answer \"maybe\"")},
      {{QStringLiteral("--dialog"), QStringLiteral("3")}, QStringLiteral("--dialog \"3\"")},
      {{QStringLiteral("--dialog"), QStringLiteral("")}, QStringLiteral("--dialog \"\"")},
  };
  for (const auto& [options, named] : cases) {
    const Result<ConsoleAnswers> answers = answersOf(options);
    ASSERT_FALSE(answers) << options.join(u' ').toStdString();
    EXPECT_TRUE(answers.message().contains(named)) << answers.message().toStdString();
  }
}

TEST(ConsoleHost, HelpTopicIsPrintedAsPlainText) {
  Transcript out;
  ConsoleHost host({}, out.stream);
  // The topic is written as text without a '<', so no markup reaches the console. An unknown topic
  // returns -1 and its number is told.
  EXPECT_EQ(host.f_open_help(116), 1);
  EXPECT_TRUE(out.text.contains(QStringLiteral("无可上载内容！"))) << out.text.toStdString();
  EXPECT_TRUE(out.text.contains(QStringLiteral("确定(&1)")));
  EXPECT_FALSE(out.text.contains(u'<'));
  // Emptied so that the check for 999 sees the second call's output alone.
  out.text.clear();
  EXPECT_EQ(host.f_open_help(999), -1);
  EXPECT_TRUE(out.text.contains(QStringLiteral("999")));
}

TEST(ConsoleHost, KeepsTheTitleAndRecordsACloseRequest) {
  Transcript out;
  ConsoleHost host({}, out.stream);
  host.setMainTitle(QStringLiteral("经销商管理系统华东区售后服务月报"));
  EXPECT_EQ(host.mainTitle(), QStringLiteral("经销商管理系统华东区售后服务月报"));
  EXPECT_FALSE(host.closeRequested());
  // On the console a close is only noted; the caller reads it from closeRequested().
  host.closeReportWindow();
  EXPECT_TRUE(host.closeRequested());
}

}  // namespace
}  // namespace xl
