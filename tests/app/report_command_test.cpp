#include "app/command_report.h"
#include "app/command_screenshot.h"
#include "app/headless_report.h"
#include "app/report_dump.h"
#include "support/report_window_fixture.h"
#include "support/source_rows.h"

#include <QJsonArray>
#include <QJsonObject>

namespace xl {
namespace {

// What the report commands show for the station "01", whose current period
// is May 2003; April is stored, March is not.
class ReportCommand : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"nywjd", 2}});
    insertRecord("2003", "04", {{"ngssrc", "1234.50"}, {"njd3", 4}, {"nbj3", 1}});
    insertRecord("2003", "05", {{"ngssrc", "999.00"}, {"ngzr", "20.0"}});
    insertGroup("1", QStringLiteral("Kestra 轿车"));
  }

  std::unique_ptr<HeadlessReport> run(const char* year, const char* month, bool generate = false) {
    messages.clear();
    return std::make_unique<HeadlessReport>(
        host, db(), ReportRequest{QString::fromLatin1(year), QString::fromLatin1(month), generate}, stream);
  }
  static QJsonObject field(const QJsonObject& report, const char* form, const char* name) {
    return report[u"forms"][QLatin1String(form)][u"fields"][QLatin1String(name)].toObject();
  }

  QString messages;
  QTextStream stream{&messages};
};

TEST_P(ReportCommand, JsonHoldsEveryFieldWithItsValueAndShownText) {
  auto report = run("2003", "04");
  EXPECT_EQ(report->notices(), 0);
  const QJsonObject json = reportJson(report->window());
  EXPECT_EQ(json[u"ii_fs"].toInt(), 0);
  EXPECT_EQ(json[u"contents"].toString(), QStringLiteral("stored"));
  EXPECT_EQ(json[u"reportType"].toString(), QStringLiteral("Kestra"));
  EXPECT_EQ(json[u"is_dqy"].toString(), QStringLiteral("04"));
  EXPECT_EQ(json[u"pagesEnabled"].toArray().at(7).toBool(), true);
  EXPECT_EQ(json[u"forms"][u"dw_3"][u"object"].toString(), QStringLiteral("d_xl314_0046"));

  const QJsonObject income = field(json, "dw_5", "ngssrc");
  EXPECT_EQ(income[u"value"].toString(), QStringLiteral("1234.5"));
  EXPECT_EQ(income[u"text"].toString(), QStringLiteral("1,234.50"));
  EXPECT_TRUE(income[u"visible"].toBool());
  EXPECT_TRUE(field(json, "dw_1", "nywjd")[u"value"].isDouble());  // an integer column
  EXPECT_TRUE(field(json, "dw_5", "ngssrg")[u"value"].isNull());
  EXPECT_EQ(field(json, "dw_3", "zs3")[u"value"].toString(), QStringLiteral("5"));  // computed
  EXPECT_FALSE(field(json, "dw_3", "njd3")[u"visible"].toBool());                   // group 3 is not named

  const QJsonObject title = json[u"forms"][u"dw_3"][u"labels"][u"c11"].toObject();
  EXPECT_EQ(title[u"text"].toString(), QStringLiteral("10.1Kestra 轿车维修次数"));
  EXPECT_TRUE(title[u"visible"].toBool());
  EXPECT_FALSE(json[u"forms"][u"dw_3"][u"labels"][u"c13"][u"visible"].toBool());
}

TEST_P(ReportCommand, TextReadsThePagesLineByLineWithoutHiddenObjects) {
  auto report = run("2003", "04");
  const QString text = reportText(report->window());
  EXPECT_TRUE(text.startsWith(QStringLiteral("服务站 01　2003年04月　月报类型 Kestra　已存月报")))
      << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("== 6 工时收入  dw_5  d_xl314_006 ==\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\n22 工时收入Ｃ  [1,234.50]  [")));
  EXPECT_TRUE(text.contains(QStringLiteral("\n10.1Kestra 轿车维修次数  [")));
  EXPECT_FALSE(text.contains(QStringLiteral("10.3")));  // group 3 and the other models are hidden
}

TEST_P(ReportCommand, GenerationAnswersYesAndZero) {
  auto report = run("2003", "5", true);
  EXPECT_EQ(report->notices(), 0);
  EXPECT_EQ(report->window().values().ii_fs.value(), 1);
  EXPECT_EQ(report->window().dw_5().item(1, "ngssrc").toText(), QStringLiteral("0"));
  EXPECT_TRUE(reportText(report->window())
                  .startsWith(QStringLiteral("服务站 01　2003年05月　月报类型 Kestra　重新生成的月报，尚未保存")));
  EXPECT_EQ(reportJson(report->window())[u"contents"].toString(), QStringLiteral("generated-unsaved"));

  // Without --generate the current month shows its stored report.
  report = run("2003", "05");
  EXPECT_EQ(report->window().values().ii_fs.value(), 0);
  EXPECT_EQ(report->window().dw_5().item(1, "ngssrc").toText(), QStringLiteral("999"));
}

// A stored month reads the report's own tables only, and only their values
// are checked: a value that is no number in the repair orders does not stop
// it (a generation would fail on it), one in the monthly record does.
TEST_P(ReportCommand, AStoredMonthChecksTheNumbersItReads) {
  const bool postgres = GetParam() == Dialect::Postgres;
  testing::insertOrder(db(), {.nsxh = 1, .cwtdh = "2-1"});
  const QString notANumber = postgres ? QStringLiteral("'NaN'") : QStringLiteral("'abc'");
  ASSERT_GE(db().execute(QStringLiteral("UPDATE dxl013 SET nhj = %1").arg(notANumber)), 0)
      << db().lastError().toStdString();
  auto report = run("2003", "04");
  EXPECT_EQ(report->notices(), 0) << messages.toStdString();
  EXPECT_EQ(report->window().dw_5().item(1, "ngssrc").toText(), QStringLiteral("1234.5"));
  run("2003", "5", true);
  EXPECT_TRUE(messages.contains(QStringLiteral("dxl013"))) << messages.toStdString();

  ASSERT_GE(db().execute(QStringLiteral("UPDATE dxl023 SET ngssrc = %1 WHERE cyf = '04'").arg(notANumber)), 0);
  report = run("2003", "04");
  EXPECT_EQ(report->notices(), 1);
  EXPECT_TRUE(messages.contains(QStringLiteral("dxl023")) && messages.contains(QStringLiteral("ngssrc")))
      << messages.toStdString();
}

TEST_P(ReportCommand, RefusalsOfTheWindowAreNotices) {
  const struct {
    const char* year;
    const char* month;
    const char* message;
  } cases[] = {
      {"2003", "03", "尚未生成月报！"},
      {"2004", "01", "年份信息不正确!"},
      {"2003", "06", "月份信息不正确!"},
  };
  for (const auto& c : cases) {
    auto report = run(c.year, c.month, true);
    EXPECT_EQ(report->notices(), 1) << c.year << "-" << c.month;
    EXPECT_TRUE(messages.contains(QString::fromUtf8(c.message))) << messages.toStdString();
    EXPECT_EQ(report->window().values().ii_fs.value(), 10);
  }
}

// A database error while the window generates or loads a report is a
// notice naming it (so the command exits with 1), and the window holds the
// figures as incomplete.
// A generation reads the work items; a stored month reads the model list
// for its titles but no operational data.
TEST_P(ReportCommand, AFailedReadIsANoticeAndTheFiguresAreIncomplete) {
  for (const auto& [month, generate, table] : {std::tuple{"5", true, "dxl014"}, std::tuple{"04", false, "dxl024"}}) {
    ASSERT_GE(db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))), 0);
    auto report = run("2003", month, generate);
    EXPECT_GT(report->notices(), 0) << month;
    const Status complete = report->window().figuresComplete();
    ASSERT_FALSE(complete);
    EXPECT_TRUE(complete.message().contains(QLatin1String(table))) << complete.message().toStdString();
    EXPECT_TRUE(messages.contains(QStringLiteral("读取数据库出错，月报数据不完整："))) << messages.toStdString();
  }
}

XL314_DATABASE_TEST_SUITE(ReportCommand);

// The command line is refused before any database is opened.
TEST(ReportCommandLine, BadOptionsAreRefused) {
  const QStringList reportCases[] = {
      {"xl314", "report", "--period", "2003-05"},                      // neither --json nor --text
      {"xl314", "report", "--period", "2003-05", "--json", "--text"},  // both
      {"xl314", "report", "--json"},                                   // no period
      {"xl314", "report", "--period", "2003/05", "--json"},
      {"xl314", "report", "--period", "2003-123", "--text"},
      {"xl314", "report", "--period", "2003-05", "--generate", "--set", "nscxcby", "--save", "--json"},
      {"xl314", "report", "--period", "2003-05", "--generate", "--set", "=12", "--json"},
  };
  for (const QStringList& arguments : reportCases)
    EXPECT_EQ(runReport(arguments), 2) << arguments.join(u' ').toStdString();
  const QStringList screenshotCases[] = {
      {"xl314", "screenshot", "--period", "2003-05", "--page", "9", "--out", "x.png"},
      {"xl314", "screenshot", "--period", "2003-05", "--page", "2"},
  };
  for (const QStringList& arguments : screenshotCases)
    EXPECT_EQ(runScreenshot(arguments), 2) << arguments.join(u' ').toStdString();
}

}  // namespace
}  // namespace xl
