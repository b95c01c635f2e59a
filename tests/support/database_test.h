#pragma once

#include "platform/sql_connection.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <string>

namespace xl {
// Test names and failure messages show the database by name.
void PrintTo(Dialect dialect, std::ostream* os);
}  // namespace xl

namespace xl::testing {

// Base of every database test: parameterised over SQLite and PostgreSQL.
// SQLite gets a fresh file in a temporary folder; PostgreSQL a fresh schema
// on the server named by XL314_TEST_PG (a postgresql:// URI), dropped again
// after the test. Without XL314_TEST_PG the PostgreSQL half is skipped, and
// fails when CI=true.
class DatabaseTest : public ::testing::TestWithParam<Dialect> {
protected:
  void SetUp() override;
  void TearDown() override;

  SqlConnection& db() { return *connection_; }
  // What the test database is opened with: a SQLite file or a postgresql:// URI.
  const QString& target() const { return target_; }
  // A second connection to the same database (a user behind the form's back).
  std::unique_ptr<SqlConnection> openSecondConnection();
  // Creates the report's tables in the test database.
  void createTables();
  // The fixture again, in a fresh database: TearDown() and SetUp() of the
  // test, the SQLite file and its journals removed between them.
  void restart();
  // A connection to the same database that takes no writes. SQLite: the
  // file, left in its rollback journal, in a folder that nobody may write
  // from now on (immutable where the test runs as root), which opens
  // read-only. PostgreSQL: the test server's streaming standby, once it has
  // replayed everything written so far. Null with `unavailable` saying why
  // where the machine offers neither.
  std::unique_ptr<SqlConnection> openConnectionWithoutWrites(QString* unavailable);

private:
  bool folderReadOnly_ = false;
  QTemporaryDir dir_;
  QString target_;
  QString schema_;
  std::unique_ptr<SqlConnection> connection_;
};

std::string dialectName(const ::testing::TestParamInfo<Dialect>& info);

}  // namespace xl::testing

// Instantiates a DatabaseTest-derived suite for both databases.
#define XL314_DATABASE_TEST_SUITE(Suite)                                                                        \
  INSTANTIATE_TEST_SUITE_P(Databases, Suite, ::testing::Values(::xl::Dialect::Sqlite, ::xl::Dialect::Postgres), \
                           ::xl::testing::dialectName)
