#include "model/number_check.h"
#include "model/schema.h"

#include "support/database_test.h"
#include "support/source_rows.h"

namespace xl {
namespace {

using testing::insertItem;
using testing::insertOrder;

class NumberCheck : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
  }
};

// A line table has no station column: its rows are the station's through
// their documents. A value that is no number in another station's work item
// is not this station's (and its check does not read the other station's
// lines); one in its own is named by table, key, column and value.
TEST_P(NumberCheck, LinesAreTheStationsThroughTheirDocuments) {
  const QString notANumber = GetParam() == Dialect::Postgres ? QStringLiteral("'NaN'") : QStringLiteral("'abc'");
  insertOrder(db(), {.nsxh = 1, .cgsh = QStringLiteral("01")});
  insertOrder(db(), {.nsxh = 2, .cgsh = QStringLiteral("02")});
  insertItem(db(), {.nsxh = 1, .nyxsj = "1.5"});
  insertItem(db(), {.nsxh = 2, .nyxsj = "2"});
  ASSERT_GE(db().execute(QStringLiteral("UPDATE dxl014 SET nyxsj = %1 WHERE nsxh = 2").arg(notANumber)), 0)
      << db().lastError().toStdString();

  const Status ownStation = findUnreadableNumber(db(), QStringLiteral("01"), schemaTables());
  EXPECT_TRUE(ownStation) << ownStation.message().toStdString();
  const Status otherStation = findUnreadableNumber(db(), QStringLiteral("02"), schemaTables());
  ASSERT_FALSE(otherStation);
  EXPECT_TRUE(otherStation.message().contains(QStringLiteral("dxl014")) &&
              otherStation.message().contains(QStringLiteral("nsxh = 2")) &&
              otherStation.message().contains(QStringLiteral("nyxsj")))
      << otherStation.message().toStdString();
}

// A number column declared as text may hold numbers as texts: those read as
// numbers, and the check goes on past them to the value that is none. SQLite
// only: PostgreSQL keeps its column types.
TEST_P(NumberCheck, ATextThatReadsAsANumberDoesNotHideALaterOneThatIsNone) {
  if (GetParam() == Dialect::Postgres) GTEST_SKIP() << "PostgreSQL keeps its column types";
  insertOrder(db(), {.nsxh = 1, .cgsh = QStringLiteral("01")});
  insertOrder(db(), {.nsxh = 2, .cgsh = QStringLiteral("01")});
  {
    // The amounts' column declared as text, as a dealer's file may have it.
    const Result<std::unique_ptr<SqlConnection>> retyping = db().openAnother();
    ASSERT_TRUE(retyping) << retyping.message().toStdString();
    ASSERT_TRUE((*retyping)->executeScript(QStringLiteral(
        "PRAGMA writable_schema = ON; "
        "UPDATE sqlite_schema SET sql = replace(sql, ' nhj numeric', ' nhj TEXT') WHERE name = 'dxl013'")))
        << (*retyping)->lastError().toStdString();
  }
  const Result<std::unique_ptr<SqlConnection>> reader = db().openAnother();
  ASSERT_TRUE(reader) << reader.message().toStdString();
  ASSERT_GE((*reader)->execute(QStringLiteral("UPDATE dxl013 SET nhj = CASE nsxh WHEN 1 THEN '12.50' ELSE 'abc' END")),
            0)
      << (*reader)->lastError().toStdString();
  const auto stored = (*reader)->selectRow(QStringLiteral("SELECT typeof(nhj) FROM dxl013 WHERE nsxh = 1"));
  ASSERT_TRUE(stored);
  ASSERT_EQ(stored->at(0).toString(), QStringLiteral("text"));
  std::vector<const TableDefinition*> orders;
  for (const TableDefinition* table : schemaTables())
    if (table->name == u"dxl013") orders.push_back(table);
  const Status found = findUnreadableNumber(**reader, QStringLiteral("01"), orders);
  ASSERT_FALSE(found);
  EXPECT_TRUE(found.message().contains(QStringLiteral("nsxh = 2")) && found.message().contains(QStringLiteral("abc")))
      << found.message().toStdString();
}

}  // namespace

XL314_DATABASE_TEST_SUITE(NumberCheck);

}  // namespace xl
