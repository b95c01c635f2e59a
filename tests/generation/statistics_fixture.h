#pragma once

#include "generation/statistics.h"
#include "support/database_test.h"
#include "support/source_rows.h"

namespace xl::testing {

// A station "01" whose current period is May 2003 ("2003/05/01" to
// "2003/05/31"), finance flag off, labour and parts amounts taken as they
// are, repair times from the orders; the tables exist and are empty.
class StatisticsTest : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
    host.gs_dqn = QStringLiteral("2003");
    host.gs_dqy = QStringLiteral("05");
    host.gb_cwaz = false;
    host.gi_sl = 13;
    values.is_qsrq = QStringLiteral("2003/05/01");
    values.is_jzrq = QStringLiteral("2003/05/31");
    values.ii_jsff = 0;
    values.ii_xc = 0;
    values.ii_xj = 0;
    values.ii_gfsl = 17;
  }

  ReportContext context() { return ReportContext{host, db(), values}; }
  void run(void (*function)(ReportContext&)) {
    ReportContext c = context();
    function(c);
  }

  void order(const RepairOrder& o) { insertOrder(db(), o); }
  void item(const WorkItem& i) { insertItem(db(), i); }
  void sale(const SalesOrder& s) { insertSale(db(), s); }
  void row(const QString& table, const Columns& columns) { insertRow(db(), table, columns); }

  HostValues host;
  WorkingValues values;
};

// Exact text of a value, "NULL" for NULL: for readable comparisons.
inline std::string text(const Decimal& d) { return d.isNull() ? "NULL" : d.toString().toStdString(); }
inline std::string text(const Int& i) { return i.isNull() ? "NULL" : i.toString().toStdString(); }

}  // namespace xl::testing
