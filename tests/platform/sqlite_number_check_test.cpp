#include "support/database_test.h"

namespace xl::testing {
namespace {

// One call per row must find what the tests of each column in SQL found:
// texts and blobs in any number column, floats beyond 64 bits in a
// whole-number column, infinities in a decimal one.
class SqliteNumberCheck : public DatabaseTest {};

TEST_P(SqliteNumberCheck, FindsWhatTheColumnTestsFind) {
  const QString whole = QStringLiteral(
      "(typeof(v) IN ('text', 'blob') OR (typeof(v) = 'real' AND NOT (v > -9.2233720368547758e18 AND v < "
      "9.2233720368547758e18)))");
  const QString decimal = QStringLiteral("(typeof(v) IN ('text', 'blob') OR v = 9e999 OR v = -9e999)");
  const char* values[] = {"NULL",
                          "0",
                          "-9223372036854775808",
                          "9223372036854775807",
                          "2.5",
                          "1e30",
                          "-1e30",
                          "9.2233720368547758e18",
                          "-9.2233720368547758e18",
                          "9.2233720368547748e18",
                          "9e999",
                          "-9e999",
                          "'abc'",
                          "''",
                          "'12'",
                          "x'00'",
                          "x''"};
  for (const char* value : values) {
    for (const auto& [kind, test] : {std::pair{"w", whole}, std::pair{"d", decimal}}) {
      const auto row = db().selectRow(
          QStringLiteral("SELECT xl_unreadable_number('%1', v), %2 FROM (SELECT %3 AS v)").arg(kind, test, value));
      ASSERT_TRUE(row) << db().lastError().toStdString();
      EXPECT_EQ((*row)[0].toInt(), (*row)[1].toInt()) << value << " as " << kind;
    }
  }
  // Any value of the row that is unreadable makes the row unreadable.
  const auto row =
      db().selectRow(QStringLiteral("SELECT xl_unreadable_number('wd', 1, 2.5), xl_unreadable_number('wd', 1, 'x'), "
                                    "xl_unreadable_number('dw', 1e30, 1e30)"));
  ASSERT_TRUE(row) << db().lastError().toStdString();
  EXPECT_EQ((*row)[0].toInt(), 0);
  EXPECT_EQ((*row)[1].toInt(), 1);
  EXPECT_EQ((*row)[2].toInt(), 1);
  EXPECT_FALSE(db().selectRow(QStringLiteral("SELECT xl_unreadable_number('w', 1, 2)")));
}

INSTANTIATE_TEST_SUITE_P(Databases, SqliteNumberCheck, ::testing::Values(Dialect::Sqlite), dialectName);

}  // namespace
}  // namespace xl::testing
