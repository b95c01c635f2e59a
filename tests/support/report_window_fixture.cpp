/*
 * Sets up the host values and tables, then opens and drives a report window on them. The calls
 * have an order: SetUp, then openWindow, then press or the item checks, because those dereference
 * the window.
 */
#include "support/report_window_fixture.h"

namespace xl::testing {

void ReportWindowTest::SetUp() {
  DatabaseTest::SetUp();
  // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
  // here.
  if (IsSkipped() || HasFatalFailure()) return;
  createTables();
  host.gs_yhssgsh = QStringLiteral("01");
  host.gs_dqn = QStringLiteral("2003");
  host.gs_dqy = QStringLiteral("05");
  host.gd_qsrq = QDate(2003, 5, 1);
  host.gd_jzrq = QDate(2003, 5, 31);
}

void ReportWindowTest::TearDown() {
  // The window works on the database connection, so it is destroyed before the base class tears
  // down.
  window.reset();
  DatabaseTest::TearDown();
}

ReportWindow& ReportWindowTest::openWindow(SqlConnection* sqlca) {
  window = std::make_unique<ReportWindow>(host, sqlca ? *sqlca : db(), services);
  window->setCommands(windowCommands());
  window->open();
  return *window;
}

void ReportWindowTest::press(const QString& year, const QString& month) {
  window->setSle1Text(year);
  window->setSle2Text(month);
  window->cb_1_clicked();
}

void ReportWindowTest::expectItemTexts(const std::vector<ItemText>& expected) {
  for (const ItemText& e : expected)
    EXPECT_EQ(item(e.form, e.column).toText(), QString::fromLatin1(e.text)) << e.column;
}

Value ReportWindowTest::storedInCurrentRecord(const char* column) {
  const auto row = db().selectRow(
      QStringLiteral("SELECT %1 FROM dxl023 WHERE cgsh = ? AND cnf = ? AND cyf = ?").arg(QLatin1String(column)),
      {host.gs_yhssgsh, host.gs_dqn, host.gs_dqy});
  // The expectation does not end the function, so a missing row still needs the NULL result below.
  EXPECT_TRUE(row) << column;
  return row ? valueFromSql(row->at(0), SqlType::Decimal) : Value();
}

}  // namespace xl::testing
