#include "app/current_month_generation.h"
#include "support/database_test.h"
#include "support/report_rows.h"
#include "support/source_rows.h"

namespace xl::testing {
namespace {

// A station "01" whose current month is May 2003, with a row in each large
// table that a generation reads: settled orders with work items and issued
// parts, an internal order's item, a parts sale with its line and the stock.
// The station "02" and an order settled after the month have rows of their
// own that no figure of 01's May reads.
class GenerationNumberCheck : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
    insertProfile(db(), {{"lbs", 1}});
    // Repair-time method 1: the repair times are the work items' times.
    insertRow(db(), "dxl018", {{"cgsh", "01"}, {"ljsff", 1}, {"lxchs", 0}, {"ngfsl", 6}});
    insertRecord(db(), "2003", "05", {{"ngzr", 20}});
    insertOrder(db(), {.nsxh = 1, .cwtdh = "2-01", .nhj = "120.50", .ndgsj = "1.5"});
    insertOrder(db(), {.nsxh = 2, .cwtdh = "3-02", .nhj = "80.00", .lsb = 0, .ndgsj = "2.0"});
    insertOrder(db(), {.nsxh = 3, .cwtdh = "1-03", .cxlzt = "3"});
    insertOrder(db(), {.nsxh = 4, .cwtdh = "2-04", .djsrq = "2003-06-02 10:00:00", .nhj = "10.00"});
    insertOrder(db(), {.nsxh = 5, .cwtdh = "2-05", .nhj = "10.00", .cgsh = "02"});
    for (long long order : {1, 3, 4, 5}) insertItem(db(), {.nsxh = order, .nxh = 1, .cxz = "3", .nyxsj = "0.5"});
    insertSale(db(), {.cxsdh = "S1", .nje = "300.00", .nse = "30.00", .cjsfs = "1"});
    insertSale(db(), {.cxsdh = "S2", .nje = "50.00", .nse = "5.00", .cjsfs = "1", .cgsh = "02"});
    for (const char* sale : {"S1", "S2"})
      insertRow(db(), "dbj034", {{"cxsdh", sale}, {"nxh", 1}, {"nxssl", 2}, {"ncbdj", 30}});
    insertRow(db(), "dbj028", {{"cgsh", "01"}, {"crcdh", "R1"}, {"nsxh", 1}, {"cdydh", "S1"}});
    insertRow(db(), "dbj028", {{"cgsh", "02"}, {"crcdh", "R5"}, {"nsxh", 5}, {"cdydh", "S2"}});
    for (const char* document : {"R1", "R5"})
      insertRow(db(), "dbj029", {{"crcdh", document}, {"nxh", 1}, {"ncbdj", 50}, {"nrcsl", 2}});
    insertRow(db(), "dbj030", {{"cgsh", "01"}, {"cckbh", "W1"}, {"cbjbh", "P1"}, {"ndj", 10}, {"nkcsl", 3}});
  }

  // The generation's notices; empty when it succeeded.
  QString generate() {
    QString notices;
    QTextStream stream(&notices);
    const std::optional<WorkingValues> values =
        generateCurrentMonth(defaultHostValues(QDate(2003, 5, 20)), db(), stream);
    stream.flush();
    return values ? QString() : notices.isEmpty() ? QStringLiteral("failed without a notice") : notices;
  }

  void run(const QString& statement) {
    ASSERT_GE(db().execute(statement), 0) << statement.toStdString() << ": " << db().lastError().toStdString();
  }

  // What the database keeps in a number column that is no number: SQLite
  // any text, PostgreSQL's numeric a NaN.
  QString nonNumber() const { return GetParam() == Dialect::Sqlite ? QStringLiteral("abc") : QStringLiteral("NaN"); }
};

TEST_P(GenerationNumberCheck, TheFixtureGenerates) { EXPECT_EQ(generate(), QString()); }

// A value that is no number in a row that a pass reads refuses the report,
// named by its table, the row's key, its column and the value, also where
// only a condition reads the column or the row is a line of a document.
TEST_P(GenerationNumberCheck, ANonNumberThatAPassReadsIsNamed) {
  const bool sqlite = GetParam() == Dialect::Sqlite;
  struct Case {
    const char* what;
    bool applies;
    QString table, column, where, key;
    bool alone = false;  // the station alone in its file
  };
  const std::vector<Case> cases{
      // Only the first-service condition reads lsb; PostgreSQL keeps whole
      // numbers there, so it has the NaN in the amount that the settled
      // rule compares with 0.
      {"a column only a condition reads", true, QStringLiteral("dxl013"),
       sqlite ? QStringLiteral("lsb") : QStringLiteral("nhj"), QStringLiteral("nsxh = 2"), QStringLiteral("nsxh = 2")},
      {"an order's work item", true, QStringLiteral("dxl014"), QStringLiteral("nyxsj"), QStringLiteral("nsxh = 1"),
       QStringLiteral("nsxh = 1")},
      {"an internal order's work item", true, QStringLiteral("dxl014"), QStringLiteral("nyxsj"),
       QStringLiteral("nsxh = 3"), QStringLiteral("nsxh = 3")},
      {"an issue line", true, QStringLiteral("dbj029"), QStringLiteral("ncbdj"), QStringLiteral("crcdh = 'R1'"),
       QStringLiteral("crcdh = R1")},
      // Beside other stations the documents are read by the station's order
      // numbers, which one whose order number is no number does not match,
      // as a join would not: alone, the station's file has every document
      // read.
      {"an issue document's order number", sqlite, QStringLiteral("dbj028"), QStringLiteral("nsxh"),
       QStringLiteral("crcdh = 'R1'"), QStringLiteral("crcdh = R1"), true},
      {"a sales line", true, QStringLiteral("dbj034"), QStringLiteral("nxssl"), QStringLiteral("cxsdh = 'S1'"),
       QStringLiteral("cxsdh = S1")},
      {"a sales order", true, QStringLiteral("dbj033"), QStringLiteral("nse"), QStringLiteral("cxsdh = 'S1'"),
       QStringLiteral("cxsdh = S1")},
      {"the stock", true, QStringLiteral("dbj030"), QStringLiteral("nkcsl"), QStringLiteral("cgsh = '01'"),
       QStringLiteral("cgsh = 01")},
  };
  for (const Case& c : cases) {
    if (!c.applies) continue;
    SCOPED_TRACE(c.what);
    restart();
    ASSERT_FALSE(HasFatalFailure());
    if (c.alone) run(QStringLiteral("DELETE FROM dxl013 WHERE cgsh <> '01'"));
    run(QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4").arg(c.table, c.column, nonNumber(), c.where));
    const QString notices = generate();
    EXPECT_TRUE(notices.contains(
        QStringLiteral("表 %1 中 %2 的行，列 %3 的值 \"%4\" 不是数字").arg(c.table, c.key, c.column, nonNumber())))
        << notices.toStdString();
  }
}

// The check follows what the passes read: a value that is no number in a
// row that no figure of the report reads (another station's, or settled
// after the report's month) leaves the report as it is.
TEST_P(GenerationNumberCheck, ANonNumberOutsideTheRowsReadIsLeftAlone) {
  const QString before = generate();
  ASSERT_EQ(before, QString());
  for (const char* statement :
       {"UPDATE dxl013 SET nhj = '%1' WHERE nsxh IN (4, 5)", "UPDATE dxl014 SET nyxsj = '%1' WHERE nsxh IN (4, 5)",
        "UPDATE dbj033 SET nje = '%1' WHERE cxsdh = 'S2'", "UPDATE dbj034 SET ncbdj = '%1' WHERE cxsdh = 'S2'",
        "UPDATE dbj029 SET nrcsl = '%1' WHERE crcdh = 'R5'"})
    run(QString::fromUtf8(statement).arg(nonNumber()));
  EXPECT_EQ(generate(), QString());
}

XL314_DATABASE_TEST_SUITE(GenerationNumberCheck);

}  // namespace
}  // namespace xl::testing
