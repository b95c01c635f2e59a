#include "model/report_damage.h"

#include "support/database_test.h"
#include "support/source_rows.h"

namespace xl {
namespace {

using testing::insertOrder;

class GenerationDamage : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
    insertOrder(db(), {.nsxh = 1, .cgsh = QStringLiteral("01")});
  }

  // A script on a fresh connection, which reads the schema anew.
  void onFreshConnection(const QString& script) {
    const Result<std::unique_ptr<SqlConnection>> fresh = db().openAnother();
    ASSERT_TRUE(fresh) << fresh.message().toStdString();
    ASSERT_TRUE((*fresh)->executeScript(script)) << (*fresh)->lastError().toStdString();
  }
};

// The settled orders' index misses the order whose settlement date changed
// while SQLite did not know of the index. Two generations that begin
// together both see the damage, from the one check they share; once the
// index is rebuilt, the file found damaged is checked again and found whole.
// PostgreSQL keeps its own files: nothing to check.
TEST_P(GenerationDamage, TwoGenerationsSeeTheDamageAndARepairedFileIsWhole) {
  if (GetParam() == Dialect::Postgres) {
    GenerationDamageCheck check(db());
    EXPECT_TRUE(check.result());
    return;
  }
  const auto index =
      db().selectRow(QStringLiteral("SELECT rootpage, sql FROM sqlite_schema WHERE name = 'dxl013_station_settled'"));
  ASSERT_TRUE(index);
  onFreshConnection(
      QStringLiteral("PRAGMA writable_schema = ON; "
                     "DELETE FROM sqlite_schema WHERE name = 'dxl013_station_settled'"));
  onFreshConnection(QStringLiteral("UPDATE dxl013 SET djsrq = '2026-12-30 10:00:00' WHERE nsxh = 1"));
  onFreshConnection(QStringLiteral("PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES "
                                   "('index', 'dxl013_station_settled', 'dxl013', %1, '%2')")
                        .arg(index->at(0).toLongLong())
                        .arg(index->at(1).toString()));
  Result<std::unique_ptr<SqlConnection>> second = db().openAnother();
  ASSERT_TRUE(second) << second.message().toStdString();
  {
    GenerationDamageCheck first(db());
    GenerationDamageCheck alongside(**second);
    for (GenerationDamageCheck* check : {&first, &alongside}) {
      const Status found = check->result();
      ASSERT_FALSE(found);
      EXPECT_TRUE(found.message().startsWith(QStringLiteral("数据库文件已损坏：")) &&
                  found.message().contains(QStringLiteral("missing from index dxl013_station_settled")))
          << found.message().toStdString();
    }
  }
  onFreshConnection(QStringLiteral("REINDEX dxl013_station_settled"));
  GenerationDamageCheck again(db());
  const Status repaired = again.result();
  EXPECT_TRUE(repaired) << repaired.message().toStdString();
}

XL314_DATABASE_TEST_SUITE(GenerationDamage);

}  // namespace
}  // namespace xl
