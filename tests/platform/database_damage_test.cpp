#include "platform/database_damage.h"
#include "support/database_test.h"

#include <gtest/gtest.h>

namespace xl::testing {
namespace {

// A table "parts" with a key, a number and an index on the number, and a
// second table "notes", three rows each.
class DatabaseDamage : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(db().executeScript(
        QStringLiteral("CREATE TABLE parts (k VARCHAR(4) PRIMARY KEY, n INTEGER); CREATE INDEX parts_n ON parts (n); "
                       "INSERT INTO parts VALUES ('a', 1), ('b', 2), ('c', 3); "
                       "CREATE TABLE notes (k VARCHAR(4) PRIMARY KEY); INSERT INTO notes VALUES ('x'), ('y'), ('z')")))
        << db().lastError().toStdString();
  }

  // A statement on a fresh connection, which reads the schema anew.
  void onFreshConnection(const QString& script) {
    const Result<std::unique_ptr<SqlConnection>> fresh = db().openAnother();
    ASSERT_TRUE(fresh) << fresh.message().toStdString();
    ASSERT_TRUE((*fresh)->executeScript(script)) << (*fresh)->lastError().toStdString();
  }
};

// Whole tables have nothing to report. On PostgreSQL the check is there
// only with the amcheck extension, which the test server has in its public
// schema, off the test's search path: the check finds it where it is.
TEST_P(DatabaseDamage, WholeTablesHaveNoFindings) {
  const QStringList tables{QStringLiteral("parts"), QStringLiteral("notes")};
  for (const auto checkOf : {checkForDamage, checkForHiddenRows}) {
    std::optional<DamageCheck> check = checkOf(db(), tables);
    ASSERT_TRUE(check) << db().lastError().toStdString();
    EXPECT_TRUE(check->findings.empty());
    EXPECT_TRUE(check->available);
  }
}

// An index that misses a row: the row's number changed while SQLite did
// not know of the index. The full integrity check finds that (a quick
// check does not compare an index with its table), and so does the check
// for hidden rows, by the index's digest; the finding names the table and,
// in SQLite's words, the row and the index. The other table is
// whole. A PostgreSQL index cannot be damaged from SQL: there the check
// runs over the same tables and finds nothing.
TEST_P(DatabaseDamage, AnIndexThatMissesARowIsFound) {
  const QStringList tables{QStringLiteral("notes"), QStringLiteral("parts")};
  if (GetParam() == Dialect::Sqlite) {
    const auto index = db().selectRow(QStringLiteral("SELECT rootpage, sql FROM sqlite_schema WHERE name = 'parts_n'"));
    ASSERT_TRUE(index);
    onFreshConnection(QStringLiteral("PRAGMA writable_schema = ON; DELETE FROM sqlite_schema WHERE name = 'parts_n'"));
    onFreshConnection(QStringLiteral("UPDATE parts SET n = 4 WHERE k = 'b'"));
    onFreshConnection(
        QStringLiteral(
            "PRAGMA writable_schema = ON; INSERT INTO sqlite_schema VALUES ('index', 'parts_n', 'parts', %1, '%2')")
            .arg(index->at(0).toLongLong())
            .arg(index->at(1).toString()));
  }
  Result<std::unique_ptr<SqlConnection>> opened = db().openAnother();
  ASSERT_TRUE(opened) << opened.message().toStdString();
  const std::unique_ptr<SqlConnection> reader = std::move(*opened);
  for (const auto checkOf : {checkForDamage, checkForHiddenRows}) {
    const std::optional<DamageCheck> check = checkOf(*reader, tables);
    ASSERT_TRUE(check) << reader->lastError().toStdString();
    if (GetParam() == Dialect::Postgres) {
      EXPECT_TRUE(check->findings.empty());
      continue;
    }
    ASSERT_FALSE(check->findings.empty());
    for (const DamageFinding& finding : check->findings) EXPECT_EQ(finding.table, QStringLiteral("parts"));
    EXPECT_EQ(check->findings.front().text, QStringLiteral("row 2 missing from index parts_n"));
  }
  if (GetParam() == Dialect::Postgres) return;
  // The row is one a lookup by the index misses.
  const auto looked = reader->selectRow(QStringLiteral("SELECT count(*) FROM parts WHERE n = 4"));
  ASSERT_TRUE(looked);
  EXPECT_EQ(looked->at(0).toInt(), 0);
  const auto quick = reader->selectRow(QStringLiteral("PRAGMA quick_check(parts)"));
  ASSERT_TRUE(quick);
  EXPECT_EQ(quick->at(0).toString(), QStringLiteral("ok"));
}

XL314_DATABASE_TEST_SUITE(DatabaseDamage);

}  // namespace
}  // namespace xl::testing
