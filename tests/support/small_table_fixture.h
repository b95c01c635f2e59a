#pragma once

#include "support/database_test.h"

namespace xl::testing {

// A database holding only the small table t (k integer, n a decimal of two
// fraction digits, c varchar(10)), created empty.
class SmallTableTest : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_GE(
        db().execute(
            QStringLiteral("CREATE TABLE t (k integer, n %1, c varchar(10))").arg(db().typeName(SqlType::Decimal, 2))),
        0);
  }
};

}  // namespace xl::testing
