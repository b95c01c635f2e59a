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

// SQLite hands a stored amount over as a binary float: each is taken as the
// decimal of fewest fraction digits whose nearest float it is, whether it
// has two fraction digits (the common case), fewer, more, or is so large
// that floats lie further apart than a cent.
class ExactSumOnSqlite : public ExactSum {};

TEST_P(ExactSumOnSqlite, TakesEachFloatAsTheDecimalItWasGiven) {
  const std::vector<std::pair<const char*, const char*>> cases{
      {"0.1", "0.1"},
      {"-0.07", "-0.07"},
      {"2.675", "2.675"},
      {"123456789.5", "123456789.5"},
      {"0.000001", "0.000001"},
      {"0.0000001", "0.0000001"},
      {"1.0000005", "1.0000005"},
      {"999999999999.99", "999999999999.99"},
      {"-999999999999.99", "-999999999999.99"},
      {"1000000000000.25", "1000000000000.25"},
      {"12345678901234.5", "12345678901234.5"},
      {"3", "3"},
  };
  for (const auto& [literal, expected] : cases) {
    const auto row = db().selectRow(QStringLiteral("SELECT xl_exact_sum(CAST('%1' AS REAL))").arg(literal));
    ASSERT_TRUE(row) << db().lastError().toStdString();
    EXPECT_EQ((*row)[0].toString().toStdString(), expected) << literal;
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, ExactSumOnSqlite, ::testing::Values(Dialect::Sqlite), testing::dialectName);

}  // namespace
}  // namespace xl
