#include "platform/select_into.h"

#include "small_table_fixture.h"

namespace xl {
namespace {

// Sums of many stored amounts must come out exact on both databases; a sum
// of binary floats drifts in its last digits (12345678899.9992 for the
// first case below).
class ExactSum : public testing::SmallTableTest {
protected:
  std::string sum(const QString& expression, const QString& where = QStringLiteral("1 = 1")) {
    Decimal result = 99;
    EXPECT_TRUE(selectInto(db(), QStringLiteral("SELECT %1 FROM t WHERE %2").arg(db().exactSum(expression), where), {},
                           {result}))
        << db().lastError().toStdString();
    return result.isNull() ? "NULL" : result.toString().toStdString();
  }
};

TEST_P(ExactSum, AddsManyAmountsExactly) {
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO t (k, n) WITH RECURSIVE r(k) AS (SELECT 1 UNION ALL SELECT k + 1 "
                                        "FROM r WHERE k < 10000) SELECT k, 1234567.89 FROM r")),
            0)
      << db().lastError().toStdString();
  EXPECT_EQ(sum(QStringLiteral("n")), "12345678900");
  db().execute(QStringLiteral("UPDATE t SET n = CASE WHEN k % 3 = 0 THEN 0.1 WHEN k % 3 = 1 THEN 0.2 ELSE 0.3 END"));
  EXPECT_EQ(sum(QStringLiteral("n")), "2000");
  EXPECT_EQ(sum(QStringLiteral("n * k")), "10000666.7");
}

TEST_P(ExactSum, BehavesAsSumForNullsIntegersAndFractions) {
  db().execute(QStringLiteral("INSERT INTO t (k, n) VALUES (1, 2.50), (2, NULL), (3, 7), (4, -0.01)"));
  EXPECT_EQ(sum(QStringLiteral("n")), "9.49");
  EXPECT_EQ(sum(QStringLiteral("n"), QStringLiteral("k = 2")), "NULL");
  EXPECT_EQ(sum(QStringLiteral("n"), QStringLiteral("k > 9")), "NULL");
  EXPECT_EQ(sum(QStringLiteral("k")), "10");
  EXPECT_EQ(sum(QStringLiteral("n / 3"), QStringLiteral("k = 1")), "0.833333");
}

XL314_DATABASE_TEST_SUITE(ExactSum);

}  // namespace
}  // namespace xl
