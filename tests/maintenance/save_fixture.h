#pragma once

#include "host/scripted_host.h"
#include "support/database_test.h"
#include "window/report_window.h"

#include <QString>
#include <memory>

namespace xl::testing {

// A scripted host that also notes, for each message box, whether the save's
// transaction was still open when it was shown.
class TransactionWatchingHost : public ScriptedHost {
public:
  SqlConnection* sqlca = nullptr;
  QList<bool> openAtMessage;
  int messageBox(const QString& title, const QString& text, Buttons buttons, int defaultButton,
                 const QString& detail) override;
};

// Every table of the report and its source data as text, rows sorted: two
// dumps are equal when the database holds the same data.
QString fullDump(SqlConnection& db);

// A report of May 2003 for the station "01", generated in a window on
// `sqlca` with the window's commands, then corrected by typing on pages 2, 3
// and 5, so that every saved form holds changes. April 2003 is stored.
class SaveTest : public DatabaseTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Opens a window on `sqlca` and presses cb_1 for the current month: it is
  // generated afresh, or its stored report shown.
  void openReport(SqlConnection& sqlca, bool afresh = true);
  // Types the corrections of pages 2, 3 and 5.
  void correct();
  // A column of the monthly record of May 2003.
  Value stored(const char* column);

  HostValues host;
  TransactionWatchingHost services;
  std::unique_ptr<ReportWindow> window;
};

}  // namespace xl::testing
