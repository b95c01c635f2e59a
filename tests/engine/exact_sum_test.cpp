#include "platform/batch_insert.h"
#include "platform/select_into.h"

#include "support/small_table_fixture.h"

#include <cmath>
#include <random>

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

// A computed value, such as a line's unit cost times its quantity, is
// mostly not the nearest float to its decimal: each is taken as the float
// written with 15 significant digits, here for products of amounts and
// quantities of every size, values just short of a digit's change, and
// floats of every magnitude.
TEST_P(ExactSumOnSqlite, TakesEachComputedFloatAtFifteenSignificantDigits) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE p (id integer, a real, b real)")), 0);
  std::mt19937_64 random(20261220);
  std::vector<std::pair<double, double>> factors{{39.18, 3},   {0.1, 3},
                                                 {1.1, 1.1},   {99999.99, 7},
                                                 {0.07, 100},  {9999999999.99, 1.01},
                                                 {12.34, 0.5}, {999999999999.0, 0.999},
                                                 {1.0 / 3, 3}, {2.675, 1},
                                                 {-19.7, 4},   {123456.789, 1.000001}};
  for (int i = 0; i < 3000; ++i) {
    const double amount = static_cast<double>(random() % 1000000000) / std::pow(10.0, 2 + random() % 5);
    const double quantity =
        i % 3 == 0 ? static_cast<double>(random() % 100) : static_cast<double>(random() % 10000) / 100;
    factors.emplace_back(i % 7 == 0 ? -amount : amount, quantity);
  }
  // Floats of every magnitude, of whatever digits.
  for (int i = 0; i < 1000; ++i)
    factors.emplace_back(std::uniform_real_distribution<double>(-10, 10)(random),
                         std::pow(10.0, std::uniform_int_distribution<int>(-25, 25)(random)));
  BatchInsert insert(db(), QStringLiteral("p"), {QStringLiteral("id"), QStringLiteral("a"), QStringLiteral("b")});
  for (size_t i = 0; i < factors.size(); ++i)
    ASSERT_TRUE(insert.add({QVariant(static_cast<qlonglong>(i)), factors[i].first, factors[i].second}))
        << insert.lastError().toStdString();
  ASSERT_TRUE(insert.finish()) << insert.lastError().toStdString();
  const auto rows = db().selectRows(QStringLiteral("SELECT id, xl_exact_sum(a * b) FROM p GROUP BY id ORDER BY id"));
  ASSERT_TRUE(rows) << db().lastError().toStdString();
  ASSERT_EQ(rows->size(), factors.size());
  for (size_t i = 0; i < factors.size(); ++i) {
    const double product = factors[i].first * factors[i].second;
    EXPECT_EQ((*rows)[i][1].toString(), Decimal::fromDouble(product).toString())
        << factors[i].first << " * " << factors[i].second;
  }
}

INSTANTIATE_TEST_SUITE_P(Databases, ExactSumOnSqlite, ::testing::Values(Dialect::Sqlite), testing::dialectName);

}  // namespace
}  // namespace xl
