/*
 * Builds the state that the save tests start from and the text they compare afterwards. SetUp
 * stores a station's profile and two monthly records, openReport opens a window over them, and
 * correct types into that window, so it needs openReport first. fullDump reads whole tables into
 * one string, which lets a test show that a failed save changed nothing.
 */
#include "save_fixture.h"

#include "model/schema.h"

#include <algorithm>

namespace xl::testing {

QString fullDump(SqlConnection& db) {
  QString dump;
  for (const TableDefinition* table : schemaTables()) {
    const auto rows = db.selectRows(QStringLiteral("SELECT * FROM ") + table->name);
    EXPECT_TRUE(rows) << db.lastError().toStdString();
    if (!rows) continue;
    QStringList lines;
    for (const std::vector<QVariant>& row : *rows) {
      QStringList cells;
      // The leading quote keeps a stored text NULL ('NULL) apart from a missing value (NULL), and
      // an empty text shows as a lone quote.
      for (const QVariant& cell : row) cells << (cell.isNull() ? QStringLiteral("NULL") : u'\'' + cell.toString());
      lines << cells.join(u'|');
    }
    std::sort(lines.begin(), lines.end());
    dump += QStringLiteral("== ") + table->name + u'\n' + lines.join(u'\n') + u'\n';
  }
  return dump;
}

void SaveTest::SetUp() {
  ReportWindowTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  host.gs_tsxx = QStringLiteral("提示信息");
  insertStation();
}

void SaveTest::insertStation() {
  insertProfile({{"lbs", 0},
                 {"njdslgr", "3.0"},
                 {"nbjslgr", "2.0"},
                 {"nslnl", 100},
                 {"nywjd", 2},
                 {"njdgw", 4},
                 {"nbjgw", 2},
                 {"nysjjdgw", 1},
                 {"ntcw", 5}});
  insertRecord("2003", "04", {{"nscxgsc1", "100.0"}, {"ngssrc", "50.00"}});
  insertRecord("2003", "05", {{"ngzr", "20.0"}, {"ngsde", "5.00"}, {"nspgwde", "10.00"}});
}

void SaveTest::openReport(SqlConnection& sqlca, bool afresh) {
  // The callback holds `sqlca` by reference, so the connection must outlive the message boxes
  // shown through it.
  services.onMessageBox = [this, &sqlca] { openAtMessage << sqlca.inTransaction(); };
  window.reset();
  window = std::make_unique<ReportWindow>(host, sqlca, services);
  window->setCommands(windowCommands());
  window->open();
  // Answers the question whether to generate again: 1 generates, which leaves ii_fs at 1, and 2
  // shows the stored report, with ii_fs 0.
  services.messageAnswers = {afresh ? 1 : 2};
  services.dialogAnswers = {0};
  window->setSle1Text(host.gs_dqn);
  window->setSle2Text(host.gs_dqy);
  window->cb_1_clicked();
  ASSERT_EQ(window->values().ii_fs.value(), afresh ? 1 : 0);
  services.calls.clear();
  openAtMessage.clear();
}

void SaveTest::correct() {
  ASSERT_TRUE(window->dw_1().enterText(1, "njdslgr", "3.5"));
  ASSERT_TRUE(window->dw_1().enterText(1, "nywjd", "3"));
  ASSERT_TRUE(window->dw_2().enterText(1, "njdgw", "7"));
  ASSERT_TRUE(window->dw_4().enterText(1, "nscxcby", "12.5"));
  ASSERT_TRUE(window->dw_4().enterText(1, "npdi", "4"));
}

}  // namespace xl::testing
