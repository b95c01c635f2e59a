/*
 * Each test stores monthly records, opens the report window, scripts the answers to its message
 * boxes and dialog, and presses the command with a year and month. The outcome is read from the
 * recorded service calls, the page and form states and ii_fs, which is 0 after stored figures are
 * shown, 1 after a generation and 10 when no report is loaded. Answers must be scripted before the
 * press that uses them, and recorded calls build up until a test clears them.
 */
#include "support/report_window_fixture.h"

namespace xl {
namespace {

const QString kQuestion = QStringLiteral("重新生成月报吗?");
const QString kNotGenerated = QStringLiteral("尚未生成月报！");

// cb_1 on a station whose current period is May 2003; April and May are
// stored, March is not.
class GenerateCommand : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"nywjd", 2}});
    // The three incomes differ per month so that the shown sum tells which record was loaded: 1000
    // + 200 + 300 = 1500 for April, 1234 + 100 + 100 = 1434 for May.
    insertRecord("2003", "04", {{"ngssrc", "1000.00"}, {"ngssrg", "200.00"}, {"ngssri", "300.00"}});
    insertRecord("2003", "05", {{"ngssrc", "1234.00"}, {"ngssrg", "100.00"}, {"ngssri", "100.00"}, {"ngzr", "20.0"}});
    openWindow();
  }

  bool pagesEnabled() {
    for (int page = 2; page <= 8; ++page)
      if (!window->pageEnabled(page)) return false;
    return true;
  }
  // Not the negation of pagesEnabled(): when only some of the pages are enabled, both return
  // false.
  bool pagesDisabled() {
    for (int page = 2; page <= 8; ++page)
      if (window->pageEnabled(page)) return false;
    return true;
  }
  // True only if all three forms are in the state asked for, so one form left behind fails either
  // expectation.
  bool editableFormsReadOnly(bool readOnly) {
    return window->dw_1().readOnly() == readOnly && window->dw_2().readOnly() == readOnly &&
           window->dw_4().readOnly() == readOnly;
  }
  QString labourIncomeC() { return window->dw_5().item(1, "ngssrc").toText(); }

  // What every road that shows a stored report leaves behind.
  void expectStoredReport(const char* labourIncome, const char* indicatorGssr) {
    EXPECT_EQ(window->values().ii_fs.value(), 0);
    EXPECT_TRUE(pagesEnabled());
    EXPECT_TRUE(editableFormsReadOnly(true));
    EXPECT_EQ(labourIncomeC(), QString::fromLatin1(labourIncome));
    EXPECT_EQ(window->dw_6().item(1, "gssr").toText(), QString::fromLatin1(indicatorGssr));  // from the indicators
    // Loading a stored report must not count as an edit.
    EXPECT_FALSE(window->dw_4().isModified());
    EXPECT_FALSE(services.busy);
  }
};

TEST_P(GenerateCommand, MonthIsMadeTwoDigitsAndTheCurrentMonthAsks) {
  for (const char* month : {"5", " 5", "05"}) {
    // The question is looked up as the first recorded call, so calls from the previous month text
    // have to go.
    services.calls.clear();
    press(QStringLiteral("2003"), QString::fromLatin1(month));
    EXPECT_EQ(window->values().is_dqy, QStringLiteral("05")) << month;
    EXPECT_EQ(services.calls.value(0), QStringLiteral("messageBox 提示|") + kQuestion + QStringLiteral("|YesNo|2"))
        << month;
  }
}

TEST_P(GenerateCommand, PastMonthWithARecordIsShownWithoutAQuestion) {
  press(QStringLiteral("2003"), QStringLiteral("04"));
  EXPECT_TRUE(services.messages().isEmpty());
  expectStoredReport("1000", "1500");
}

TEST_P(GenerateCommand, OtherPeriodWithoutARecordIsRefused) {
  // March has no record; a year with a blank is another period than "2003".
  const std::pair<const char*, const char*> periods[] = {{"2003", "03"}, {"2003 ", "05"}};
  for (const auto& [year, month] : periods) {
    services.calls.clear();
    press(QString::fromLatin1(year), QString::fromLatin1(month));
    EXPECT_EQ(services.messages(), QStringList{kNotGenerated}) << year << "/" << month;
    EXPECT_EQ(window->values().is_dqn, QString::fromLatin1(year));
    // A refused period still stays in the working values as entered; is_dqn even keeps its
    // trailing blank.
    EXPECT_EQ(window->values().is_dqy, QString::fromLatin1(month));
    EXPECT_EQ(window->values().ii_fs.value(), 10);
    EXPECT_TRUE(pagesDisabled());
    EXPECT_EQ(window->dw_5().rowCount(), 0);
  }
}

TEST_P(GenerateCommand, CurrentMonthWithoutARecordStillAsks) {
  // The window is already open, so the record disappears between opening and pressing. The current
  // month asks before generating whether or not it is stored.
  db().execute(QStringLiteral("DELETE FROM dxl023 WHERE cyf = '05'"));
  // Answer 2 is No. With nothing stored to show, the pages are enabled all the same and dw_5 stays
  // without a row.
  services.messageAnswers = {2};
  press(QStringLiteral("2003"), QStringLiteral("05"));
  EXPECT_EQ(services.messages(), QStringList{kQuestion});
  EXPECT_EQ(window->values().ii_fs.value(), 0);
  EXPECT_TRUE(pagesEnabled());
  EXPECT_EQ(window->dw_5().rowCount(), 0);
  EXPECT_EQ(window->dw_3().rowCount(), 1);  // page 4 gets its empty row
}

TEST_P(GenerateCommand, DecliningShowsTheStoredReportAsForAPastMonth) {
  services.messageAnswers = {2};
  press(QStringLiteral("2003"), QStringLiteral("05"));
  // No ends the matter at the message box; the dialog before generation is reached only after Yes.
  EXPECT_FALSE(services.calls.join(u'\n').contains(u"openPreGenerationDialog"));
  expectStoredReport("1234", "1434");
}

TEST_P(GenerateCommand, DialogAnswerGeneratesShowsOrClosesTheWindow) {
  // Generate: the forms are editable and hold the fresh figures (no repair
  // orders: a labour income of 0), the busy pointer is on while it runs.
  services.messageAnswers = {1};
  // Message answer 1 is Yes and leads to the dialog, whose answer 0 starts the generation.
  services.dialogAnswers = {0};
  press(QStringLiteral("2003"), QStringLiteral("05"));
  EXPECT_EQ(window->values().ii_fs.value(), 1);
  EXPECT_TRUE(pagesEnabled());
  EXPECT_TRUE(editableFormsReadOnly(false));
  EXPECT_EQ(labourIncomeC(), QStringLiteral("0"));
  EXPECT_TRUE(window->dw_5().isModified());
  EXPECT_EQ(services.calls.filter(u"setBusyPointer"), (QStringList{"setBusyPointer 1", "setBusyPointer 0"}));

  // Any answer but 0 and 2 shows the stored report (the unsaved generation
  // is given up first).
  services.calls.clear();
  // Two message boxes come up this time: 2 gives up the unsaved generation, then 1 says Yes to
  // generating again, and only then does the dialog return its 1.
  services.messageAnswers = {2, 1};
  services.dialogAnswers = {1};
  press(QStringLiteral("2003"), QStringLiteral("05"));
  expectStoredReport("1234", "1434");
  EXPECT_EQ(services.calls.filter(u"setBusyPointer"), (QStringList{"setBusyPointer 1", "setBusyPointer 0"}));
}

TEST_P(GenerateCommand, DialogAnswerTwoClosesTheWindowWithTheNormalPointer) {
  services.messageAnswers = {1};
  services.dialogAnswers = {2};
  press(QStringLiteral("2003"), QStringLiteral("05"));
  EXPECT_FALSE(services.busy);
  EXPECT_FALSE(window->isOpen());
  // Closing puts ii_fs back to 10 and disables the pages, although both a record and a Yes were
  // there.
  EXPECT_EQ(window->values().ii_fs.value(), 10);
  EXPECT_TRUE(pagesDisabled());
}

TEST_P(GenerateCommand, RegenerationDiscardedByDecliningReloadsTheStoredFigures) {
  // The first press takes the 1 and generates; the 2 is left for the second press, which finds
  // unsaved figures.
  services.messageAnswers = {1, 2};
  services.dialogAnswers = {0};
  press(QStringLiteral("2003"), QStringLiteral("05"));
  // Proves that the stored 1234 was really replaced; otherwise the reload checked below could pass
  // with figures that never changed.
  ASSERT_EQ(labourIncomeC(), QStringLiteral("0"));
  press(QStringLiteral("2003"), QStringLiteral("05"));
  expectStoredReport("1234", "1434");
}

// A lookup of the monthly record that fails is told as a failure, for the
// current month and for another, and loads nothing.
TEST_P(GenerateCommand, FailedLookupIsToldAndLoadsNothing) {
  db().execute(QStringLiteral("DROP TABLE dxl023"));
  for (const char* month : {"05", "04"}) {
    services.calls.clear();
    press(QStringLiteral("2003"), QString::fromLatin1(month));
    ASSERT_EQ(services.messages().size(), 1) << month;
    EXPECT_TRUE(services.messages()[0].startsWith(QStringLiteral("查询月报记录失败：")))
        << services.messages()[0].toStdString();
    // The message has to carry the database's own error text, recognised here by the name of the
    // dropped table.
    EXPECT_TRUE(services.messages()[0].contains(u"dxl023")) << services.messages()[0].toStdString();
    EXPECT_EQ(window->values().ii_fs.value(), 10);
    EXPECT_TRUE(pagesDisabled());
  }
}

XL314_DATABASE_TEST_SUITE(GenerateCommand);

}  // namespace
}  // namespace xl
