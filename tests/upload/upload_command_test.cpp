#include "support/report_window_fixture.h"

#include <functional>

namespace xl {
namespace {

// The command of cb_2 on the station "01" (report type 0, current period May
// 2003): April and May are stored, other months are no
class UploadCommand : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    host.uploadDir = QStringLiteral("/srv/holvex");
    insertProfile({{"lbs", 0}});
    insertRecord("2003", "04", {{"ngssrc", "1234.50"}});
    insertRecord("2003", "05", {{"ngssrc", "999.00"}, {"ngzr", "20.0"}});
  }

  // A fresh window and host for each case.
  void reopen() {
    window.reset();
    services = ScriptedHost();
    openWindow();
  }
  QString uploaded(const char* column) { return window->dw_8().item(1, QString::fromLatin1(column)).toText(); }
};

TEST_P(UploadCommand, LoadsTheRecordOfTheLastGenerateCommandAndHandsItToTheWriter) {
  const QString nothing = QStringLiteral("无可上载内容！");
  const QString upload = QStringLiteral("f_szyb /srv/holvex|0");
  struct Case {
    const char* name;
    std::function<void()> before;  // what the user did before pressing cb_2
    int presses;
    QStringList messages;
    int uploads;
    const char* month;   // the month of the record in dw_8 afterwards, "" for none
    const char* ngssrc;  // and its labour income C
  };
  const Case cases[] = {
      {"before any generate command", [] {}, 1, {nothing}, 0, "", ""},
      {"after a refused period",
       [this] { press("2002", "01"); },
       1,
       {QStringLiteral("尚未生成月报！"), nothing},
       0,
       "",
       ""},
      {"a stored month", [this] { press("2003", "04"); }, 1, {}, 1, "04", "1234.5"},
      {"period fields changed without the generate command",
       [this] {
         press("2003", "04");
         window->userEditedSle2(QStringLiteral("03"));
         window->finishSle2Edit();
       },
       1,
       {},
       1,
       "04",
       "1234.5"},
      {"a generation not saved",
       [this] {
         services.messageAnswers = {1};
         services.dialogAnswers = {0};
         press("2003", "5");
         ASSERT_EQ(item(5, "ngssrc").toText(), QStringLiteral("0"));  // generated from no orders
       },
       1,
       {QStringLiteral("重新生成月报吗?")},
       1,
       "05",
       "999"},
      {"pressed twice", [this] { press("2003", "04"); }, 2, {}, 2, "04", "1234.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reopen();
    c.before();
    for (int i = 0; i < c.presses; ++i) window->cb_2_clicked();
    EXPECT_EQ(services.messages(), c.messages);
    for (const QString& box : services.calls.filter(QStringLiteral("messageBox ")))
      EXPECT_TRUE(box.startsWith(QStringLiteral("messageBox 提示|"))) << box.toStdString();
    EXPECT_EQ(services.uploads, c.uploads);
    EXPECT_EQ(services.calls.filter(QStringLiteral("f_szyb")), QStringList(c.uploads, upload));
    EXPECT_EQ(uploaded("cyf"), QString::fromLatin1(c.month));
    EXPECT_EQ(uploaded("ngssrc"), QString::fromLatin1(c.ngssrc));
    if (c.uploads == 0) {
      EXPECT_EQ(window->dw_8().rowCount(), 0);
    }
  }
}

// A profile without a report type hands on -1, which the writer refuses.
TEST_P(UploadCommand, HandsOnTheReportTypeOfTheStation) {
  const std::pair<Value, const char*> cases[] = {{Value(1), "1"}, {Value(), "-1"}, {Value(0), "0"}};
  for (const auto& [lbs, handedOn] : cases) {
    ASSERT_EQ(db().execute(QStringLiteral("UPDATE dxl022 SET lbs = ? WHERE cgsh = '01'"), {lbs}), 1);
    reopen();
    press("2003", "04");
    window->cb_2_clicked();
    EXPECT_EQ(services.calls.filter(QStringLiteral("f_szyb")),
              QStringList{QStringLiteral("f_szyb /srv/holvex|") + QLatin1String(handedOn)});
  }
}

// A load that fails does not count as an empty one, and what an earlier load
// left in dw_8 is not handed on: the user is told the database error.
TEST_P(UploadCommand, FailedLoadNamesTheDatabaseErrorAndHandsNothingOn) {
  reopen();
  press("2003", "04");
  window->cb_2_clicked();
  ASSERT_EQ(services.uploads, 1);
  ASSERT_GE(db().execute(QStringLiteral("ALTER TABLE dxl023 RENAME TO dxl023_away")), 0)
      << db().lastError().toStdString();
  window->cb_2_clicked();
  EXPECT_EQ(services.uploads, 1);
  const QStringList messages = services.messages();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("读取月报记录失败，未上载："))) << messages[0].toStdString();
  EXPECT_TRUE(messages[0].contains(QStringLiteral("dxl023"))) << messages[0].toStdString();
  EXPECT_EQ(window->dw_8().rowCount(), 0);
}

// A database that takes no writes, a SQLite file in a read-only folder or a
// standby server, shows a stored month; its upload says why it cannot run
// and hands nothing on.
TEST_P(UploadCommand, ADatabaseWithoutWritesShowsTheMonthButRefusesTheUpload) {
  QString unavailable;
  const std::unique_ptr<SqlConnection> readOnly = openConnectionWithoutWrites(&unavailable);
  if (!readOnly && !unavailable.isEmpty()) GTEST_SKIP() << unavailable.toStdString();
  ASSERT_TRUE(readOnly);
  openWindow(readOnly.get());
  press("2003", "04");
  EXPECT_EQ(window->values().ii_fs.value(), 0);
  EXPECT_EQ(item(5, "ngssrc").toText(), QStringLiteral("1234.5"));
  window->cb_2_clicked();
  EXPECT_EQ(services.uploads, 0);
  const QStringList messages = services.messages();
  ASSERT_EQ(messages.size(), 1);
  const QString why = GetParam() == Dialect::Sqlite ? QStringLiteral("数据库为只读") : QStringLiteral("备用服务器");
  EXPECT_TRUE(messages[0].startsWith(QStringLiteral("月报未上载：")) && messages[0].contains(why))
      << messages[0].toStdString();
  window.reset();
}

XL314_DATABASE_TEST_SUITE(UploadCommand);

}  // namespace
}  // namespace xl
