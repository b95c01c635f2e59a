#include "support/database_test.h"

#include <QUuid>

namespace xl {
void PrintTo(Dialect dialect, std::ostream* os) { *os << (dialect == Dialect::Sqlite ? "SQLite" : "PostgreSQL"); }
}  // namespace xl

namespace xl::testing {

std::string dialectName(const ::testing::TestParamInfo<Dialect>& info) {
  return info.param == Dialect::Sqlite ? "Sqlite" : "Postgres";
}

void DatabaseTest::SetUp() {
  QString error;
  if (GetParam() == Dialect::Sqlite) {
    ASSERT_TRUE(dir_.isValid());
    target_ = dir_.filePath(QStringLiteral("test.sqlite"));
    connection_ = SqlConnection::open(target_, &error);
    ASSERT_TRUE(connection_) << error.toStdString();
    return;
  }
  target_ = qEnvironmentVariable("XL314_TEST_PG");
  if (target_.isEmpty()) {
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "CI=true but XL314_TEST_PG is not set";
    GTEST_SKIP() << "PostgreSQL skipped: XL314_TEST_PG is not set";
  }
  connection_ = SqlConnection::open(target_, &error);
  ASSERT_TRUE(connection_) << error.toStdString();
  schema_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128);
  ASSERT_GE(connection_->execute(QStringLiteral("CREATE SCHEMA %1").arg(schema_)), 0)
      << connection_->lastError().toStdString();
  ASSERT_GE(connection_->execute(QStringLiteral("SET search_path TO %1").arg(schema_)), 0);
}

void DatabaseTest::TearDown() {
  if (connection_ && !schema_.isEmpty()) {
    connection_->rollback();
    connection_->execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema_));
  }
  connection_.reset();
}

std::unique_ptr<SqlConnection> DatabaseTest::openSecondConnection() {
  QString error;
  auto second = SqlConnection::open(target_, &error);
  EXPECT_TRUE(second) << error.toStdString();
  if (second && !schema_.isEmpty()) second->execute(QStringLiteral("SET search_path TO %1").arg(schema_));
  return second;
}

}  // namespace xl::testing
