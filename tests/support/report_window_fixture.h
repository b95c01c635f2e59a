#pragma once

#include "host/scripted_host.h"
#include "support/database_test.h"
#include "support/source_rows.h"
#include "window/report_window.h"

#include <QString>
#include <memory>

namespace xl::testing {

// A report window on a test database with a scripted host and the window's
// commands, for the station "01" whose current period is May 2003. The
// tables exist and are empty.
class ReportWindowTest : public DatabaseTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Rows of the station "01"; columns left out are NULL.
  void insertProfile(Columns columns);
  void insertRecord(const char* year, const char* month, Columns columns = {});
  void insertGroup(const char* group, const QString& name);

  // Creates and opens the window.
  ReportWindow& openWindow();
  // Sets the period fields and presses cb_1.
  void press(const QString& year, const QString& month);

  HostValues host;
  ScriptedHost services;
  std::unique_ptr<ReportWindow> window;
};

}  // namespace xl::testing
