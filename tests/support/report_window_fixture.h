#pragma once

#include "host/scripted_host.h"
#include "support/database_test.h"
#include "support/report_rows.h"
#include "support/source_rows.h"
#include "support/window_commands.h"
#include "window/report_window.h"

#include <QString>
#include <memory>
#include <vector>

namespace xl::testing {

// A report window on a test database with a scripted host and the test
// program's window commands, for the station "01" whose current period is
// May 2003. The tables exist and are empty.
class ReportWindowTest : public DatabaseTest {
protected:
  void SetUp() override;
  void TearDown() override;

  // Rows of the station "01"; columns left out are NULL.
  void insertProfile(Columns columns) { testing::insertProfile(db(), std::move(columns)); }
  void insertRecord(const QString& year, const QString& month, Columns columns = {}) {
    testing::insertRecord(db(), year, month, std::move(columns));
  }
  void insertGroup(const QString& group, const QString& name) { testing::insertGroup(db(), group, name); }

  // Creates and opens the window, on the test database or on `sqlca`.
  ReportWindow& openWindow(SqlConnection* sqlca = nullptr);
  // Sets the period fields and presses cb_1.
  void press(const QString& year, const QString& month);

  // The value in `column` of the first row of the window's form dw_<form>.
  Value item(int form, const char* column) { return window->form(form).item(1, column); }
  // Expects each such value to have its text.
  struct ItemText {
    int form;
    const char* column;
    const char* text;
  };
  void expectItemTexts(const std::vector<ItemText>& expected);
  // A column of the stored record of the current period, May 2003; NULL
  // (and a failed expectation) without the record.
  Value storedInCurrentRecord(const char* column);

  HostValues host;
  ScriptedHost services;
  std::unique_ptr<ReportWindow> window;
};

}  // namespace xl::testing
