/*
 * Builds a ReportWindow on a test database with a scripted host and checks the working values,
 * title, messages and command calls that follow. A test prepares the station's rows if it needs
 * them, then constructs the window from the fixture's host values and calls open(), which sets the
 * title and reads the parameters. Events are then raised by calling the window's methods directly,
 * with no widgets. Much depends on ii_fs: opening leaves it at 10, where ue_update saves nothing,
 * while 0 and 1 let a save through.
 */
#include "window/report_window.h"
#include "host/scripted_host.h"
#include "support/database_test.h"
#include "support/insert_row.h"

#include <QSignalSpy>

namespace xl {
namespace {

// Station "01" has to match the cgsh of the rows a test inserts. The title the window sets is
// gs_title, then gs_dq, then the report's own name.
HostValues hostOf2003May() {
  HostValues host = defaultHostValues(QDate(2003, 5, 20));
  host.gs_yhssgsh = QStringLiteral("01");
  host.gd_qsrq = QDate(2003, 4, 26);
  host.gd_jzrq = QDate(2003, 5, 25);
  host.gs_title = QStringLiteral("经销商管理系统");
  host.gs_dq = QStringLiteral("华东区");
  return host;
}

class ReportWindowOpen : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base class returns only from the base's SetUp, so it has to
    // be asked for here before createTables uses the connection.
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
  }

  // Runs a statement that must change exactly one row.
  void changeOneRow(const QString& sql, const std::vector<Value>& params) {
    // ASSERT_EQ leaves only this helper when it fails, and the calling test runs on. The count of
    // 1 catches a statement whose station matches no row.
    ASSERT_EQ(db().execute(sql, params), 1) << db().lastError().toStdString();
  }
  // ngfsl is 6 while the other columns hold 1, so a value read from the wrong column shows up in
  // ii_gfsl.
  void insertStation(const QString& station) {
    testing::insertRow(db(), "dxl022", {{"cgsh", station}, {"lbs", 1}});
    testing::insertRow(db(), "dxl018", {{"cgsh", station}, {"ljsff", 1}, {"lxchs", 1}, {"ngfsl", 6}});
    testing::insertRow(db(), "dbj013", {{"cgsh", station}, {"lxjhs", 1}});
  }

  // The five values read from the station's rows.
  static std::vector<Int> parameters(const WorkingValues& v) {
    // The order here is the order of every expected list: {1, 1, 1, 6, 1} puts the 6 on ii_gfsl,
    // which comes before ii_xj.
    return {v.ii_bs, v.ii_jsff, v.ii_xc, v.ii_gfsl, v.ii_xj};
  }

  // The loop runs over expected, so a list must not have more than five entries, and a shorter one
  // would leave the last values unchecked. sameAs has to hold between two NULLs, which station 05
  // below relies on.
  static void expectParameters(const WorkingValues& v, std::vector<Int> expected) {
    const std::vector<Int> actual = parameters(v);
    for (size_t i = 0; i < expected.size(); ++i)
      EXPECT_TRUE(actual[i].sameAs(expected[i])) << "value " << i << ": " << actual[i].toString().toStdString();
  }

  HostValues host = hostOf2003May();
  ScriptedHost services;
};

TEST_P(ReportWindowOpen, EntersTheNothingLoadedStateWithTheStationsParameters) {
  insertStation(QStringLiteral("01"));
  insertStation(QStringLiteral("02"));
  // The second station differs only in this 17. If the read did not keep to the host's station,
  // ii_gfsl could come out as 17 instead of 6.
  changeOneRow(QStringLiteral("UPDATE dxl018 SET ngfsl = 17 WHERE cgsh = ?"), {QStringLiteral("02")});
  services.title = QStringLiteral("something else");
  ReportWindow window(host, db(), services);
  window.open();

  EXPECT_EQ(services.title, QStringLiteral("经销商管理系统华东区售后服务月报"));
  EXPECT_EQ(window.sle_1(), QStringLiteral("2003"));
  EXPECT_EQ(window.sle_2(), QStringLiteral("05"));
  // Setting the period texts raised no check: the title is the only call.
  EXPECT_EQ(services.calls, QStringList{QStringLiteral("setMainTitle 经销商管理系统华东区售后服务月报")});

  const WorkingValues& v = window.values();
  expectParameters(v, {1, 1, 1, 6, 1});
  EXPECT_EQ(v.is_qsrq, QStringLiteral("2003/04/26"));
  EXPECT_EQ(v.is_jzrq, QStringLiteral("2003/05/25"));
  // WorkingValues::starting() holds 0 here, and at 0 ue_update would save. Opening therefore has
  // to put 10 in its place.
  EXPECT_TRUE(v.ii_fs.sameAs(10));
  // The rest of the working values as the window created them.
  EXPECT_TRUE(v.ii_zrs.sameAs(0));
  EXPECT_TRUE(v.id_gzr.sameAs(0));
  EXPECT_TRUE(v.ld_bjwxcb1.sameAs(0));
  EXPECT_TRUE(v.is_dqn.isEmpty());
  // Array entries start as NULL, unlike the single numbers above, which start at 0.
  EXPECT_TRUE(v.ii_jdjd[1].isNull());

  EXPECT_EQ(window.selectedPage(), 1);
  EXPECT_TRUE(window.pageEnabled(1));
  for (int page = 2; page <= ReportWindow::kPages; ++page) {
    EXPECT_FALSE(window.pageEnabled(page)) << page;
    EXPECT_FALSE(window.selectPage(page)) << page;
  }
  EXPECT_EQ(window.selectedPage(), 1);

  // Each form takes the first one, two or three of these, as many as its definition declares. A
  // form with more than three arguments would make the copy below run past the end.
  const std::vector<Value> period{host.gs_yhssgsh, QStringLiteral("2003"), QStringLiteral("05")};
  for (int number = 1; number <= ReportWindow::kPages; ++number) {
    PageForm& form = window.form(number);
    EXPECT_EQ(form.rowCount(), 0) << "dw_" << number;
    EXPECT_EQ(form.readOnly(), number == 3 || number == 5 || number == 6 || number == 7) << "dw_" << number;
    // Bound to sqlca at opening, all but dw_3: a retrieval reaches the database.
    const std::vector<Value> arguments(period.begin(), period.begin() + form.definition().arguments.size());
    // An empty result counts as 0 rows and passes; only a negative result means that the retrieval
    // failed, as it must for the unbound dw_3.
    EXPECT_EQ(form.retrieve(arguments) >= 0, number != 3) << "dw_" << number;
  }
  EXPECT_EQ(window.dw_1().definition().name, QStringLiteral("d_xl314_002"));
  EXPECT_EQ(window.dw_3().definition().name, QStringLiteral("d_xl314_0046"));
  EXPECT_EQ(window.dw_8().definition().name, QStringLiteral("d_xl314_009"));
}

// A missing row and a NULL column are told apart: the first leaves the value at 0, the second
// makes it NULL. Neither is a failed read, so no message is shown.
TEST_P(ReportWindowOpen, MissingRowsAndNullColumns) {
  insertStation(QStringLiteral("01"));
  insertStation(QStringLiteral("04"));
  changeOneRow(QStringLiteral("DELETE FROM dxl022 WHERE cgsh = ?"), {QStringLiteral("04")});
  insertStation(QStringLiteral("05"));
  changeOneRow(QStringLiteral("UPDATE dxl022 SET lbs = NULL WHERE cgsh = ?"), {QStringLiteral("05")});
  changeOneRow(QStringLiteral("UPDATE dxl018 SET ngfsl = NULL WHERE cgsh = ?"), {QStringLiteral("05")});
  struct Case {
    const char* station;
    std::vector<Int> expected;  // ii_bs, ii_jsff, ii_xc, ii_gfsl, ii_xj
  };
  const Case cases[] = {
      {"03", {0, 0, 0, 0, 0}},          // no rows: report type 0, all parameters 0
      {"04", {0, 1, 1, 6, 1}},          // no profile row: report type 0
      {"05", {Int(), 1, 1, Int(), 1}},  // columns holding NULL read as NULL
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station);
    host.gs_yhssgsh = QString::fromLatin1(c.station);
    // A new host for each case keeps the messages of one station from being counted for the next.
    ScriptedHost fresh;
    ReportWindow window(host, db(), fresh);
    window.open();
    expectParameters(window.values(), c.expected);
    EXPECT_TRUE(window.values().ii_fs.sameAs(10));
    EXPECT_TRUE(fresh.messages().isEmpty());
  }
}

// A failed read leaves the values it would have set at 0, tells the user at
// once that the figures are incomplete, and keeps any report of this
// window from being saved or uploaded.
TEST_P(ReportWindowOpen, FailedReadsKeepZeroAndMakeTheFiguresIncomplete) {
  insertStation(QStringLiteral("01"));
  ASSERT_GE(db().execute(QStringLiteral("DROP TABLE dxl018")), 0);
  ReportWindow window(host, db(), services);
  int saves = 0;  // or uploads
  // The commands stand in the order generate, upload, save, itemChanged. Upload and save share one
  // counter, so a count of 0 rules out both.
  window.setCommands({{}, [&saves](ReportWindow&) { ++saves; }, [&saves](ReportWindow&) { ++saves; }, {}});
  window.open();
  // ii_bs is 1 because dxl022 can still be read. ii_xj is expected at 0 although the row in dbj013
  // is still there.
  expectParameters(window.values(), {1, 0, 0, 0, 0});
  EXPECT_EQ(window.values().is_jzrq, QStringLiteral("2003/05/25"));
  EXPECT_TRUE(window.values().ii_fs.sameAs(10));
  const Status complete = window.figuresComplete();
  ASSERT_FALSE(complete);
  EXPECT_TRUE(complete.message().contains(u"dxl018")) << complete.message().toStdString();
  ASSERT_EQ(services.messages().size(), 1);
  EXPECT_TRUE(services.messages()[0].startsWith(QStringLiteral("读取数据库出错，月报数据不完整：")))
      << services.messages()[0].toStdString();

  // At 10 ue_update would save nothing anyway. Setting 0 removes that reason, so only the
  // incomplete figures can stop the save.
  window.values().ii_fs = 0;
  window.ue_update();
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(services.messages().size(), 2);
  EXPECT_TRUE(services.messages()[1].startsWith(QStringLiteral("月报数据不完整，不能保存：")))
      << services.messages()[1].toStdString();
  window.cb_2_clicked();
  EXPECT_EQ(saves, 0);
  ASSERT_EQ(services.messages().size(), 3);
  EXPECT_TRUE(services.messages()[2].startsWith(QStringLiteral("月报数据不完整，不能上载：")))
      << services.messages()[2].toStdString();
}

TEST_P(ReportWindowOpen, CloseRestoresTheTitleAndAsksTheHostOnce) {
  ReportWindow window(host, db(), services);
  QSignalSpy closed(&window, &ReportWindow::closed);
  window.open();
  window.close();
  EXPECT_EQ(services.title, QStringLiteral("经销商管理系统"));
  EXPECT_EQ(services.closeRequests, 1);
  EXPECT_EQ(closed.count(), 1);
  EXPECT_FALSE(window.isOpen());
  // Closing again must change nothing: both counts stay at 1.
  window.close();
  EXPECT_EQ(services.closeRequests, 1);
  EXPECT_EQ(closed.count(), 1);
}

TEST_P(ReportWindowOpen, EventsReachTheirCommands) {
  ReportWindow window(host, db(), services);
  window.open();
  // Without commands the events do nothing.
  window.cb_1_clicked();
  window.cb_2_clicked();
  window.ue_update();
  window.ue_cancel();
  EXPECT_EQ(services.calls.size(), 1);

  QStringList seen;
  window.setCommands({
      [&](ReportWindow& w) { seen << QStringLiteral("generate %1").arg(&w == &window); },
      [&](ReportWindow& w) { seen << QStringLiteral("upload %1").arg(&w == &window); },
      [&](ReportWindow& w) { seen << QStringLiteral("save %1").arg(&w == &window); },
      [&](ReportWindow& w, int form, int row, const QString& column, const QString& text) {
        // The two-argument arg() fills %4 and %5 in one pass, so a percent sign in the column or
        // text is not taken for a place marker.
        seen << QStringLiteral("itemChanged %1 %2 %3 %4 %5").arg(&w == &window).arg(form).arg(row).arg(column, text);
      },
  });
  window.cb_1_clicked();
  window.cb_2_clicked();
  window.ue_update();  // nothing loaded yet: no save
  // With ii_fs at 10 the call above saves nothing; 0 and then 1 each let one save through, which
  // gives the two "save 1" entries in seen.
  window.values().ii_fs = 0;
  window.ue_update();
  window.values().ii_fs = 1;
  window.ue_update();
  window.ue_help();
  window.dw_4().insertRow();
  EXPECT_TRUE(window.dw_4().enterText(1, QStringLiteral("nscxcby"), QStringLiteral("12.5")));
  EXPECT_EQ(seen, (QStringList{QStringLiteral("generate 1"), QStringLiteral("upload 1"), QStringLiteral("save 1"),
                               QStringLiteral("save 1"), QStringLiteral("itemChanged 1 4 1 nscxcby 12.5")}));
  EXPECT_EQ(services.calls.last(), QStringLiteral("f_open_help 116"));
}

// GoogleTest runs a TEST_P body only for a suite that is instantiated, and nothing else here could
// do that for these tests.
XL314_DATABASE_TEST_SUITE(ReportWindowOpen);

}  // namespace
}  // namespace xl
