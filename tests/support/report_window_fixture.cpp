#include "support/report_window_fixture.h"

#include "app/report_window_commands.h"

namespace xl::testing {

void ReportWindowTest::SetUp() {
  DatabaseTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  createTables();
  host.gs_yhssgsh = QStringLiteral("01");
  host.gs_dqn = QStringLiteral("2003");
  host.gs_dqy = QStringLiteral("05");
  host.gd_qsrq = QDate(2003, 5, 1);
  host.gd_jzrq = QDate(2003, 5, 31);
}

void ReportWindowTest::TearDown() {
  window.reset();
  DatabaseTest::TearDown();
}

void ReportWindowTest::insertProfile(Columns columns) {
  columns.insert(columns.begin(), {"cgsh", "01"});
  insertRow(db(), "dxl022", columns);
}

void ReportWindowTest::insertRecord(const char* year, const char* month, Columns columns) {
  columns.insert(columns.begin(), {{"cgsh", "01"}, {"cnf", year}, {"cyf", month}});
  insertRow(db(), "dxl023", columns);
}

void ReportWindowTest::insertGroup(const char* group, const QString& name) {
  insertRow(db(), "dxl024", {{"cgsh", "01"}, {"cybcx", group}, {"cybsm", name}});
}

ReportWindow& ReportWindowTest::openWindow() {
  window = std::make_unique<ReportWindow>(host, db(), services);
  window->setCommands(reportWindowCommands());
  window->open();
  return *window;
}

void ReportWindowTest::press(const QString& year, const QString& month) {
  window->setSle1Text(year);
  window->setSle2Text(month);
  window->cb_1_clicked();
}

}  // namespace xl::testing
