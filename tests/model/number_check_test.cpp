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

}  // namespace

XL314_DATABASE_TEST_SUITE(NumberCheck);

}  // namespace xl
