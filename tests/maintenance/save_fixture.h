#pragma once

#include "support/report_window_fixture.h"

#include <QList>
#include <QString>

namespace xl::testing {

// Every table of the report and its source data as text, rows sorted: two
// dumps are equal when the database holds the same data.
QString fullDump(SqlConnection& db);

// The station "01" with its profile, April 2003 stored and the record of
// May 2003, the current month, ready to be generated and corrected.
class SaveTest : public ReportWindowTest {
protected:
  void SetUp() override;
  // The rows that SetUp inserts: the profile and the two records.
  void insertStation();

  // Opens a window on `sqlca` and presses cb_1 for the current month: it is
  // generated afresh, or its stored report shown. Then notes, for each
  // message box, whether the transaction of `sqlca` is open while it shows.
  void openReport(SqlConnection& sqlca, bool afresh = true);
  // Types corrections on pages 2, 3 and 5, so that every saved form holds changes.
  void correct();

  QList<bool> openAtMessage;
};

}  // namespace xl::testing
