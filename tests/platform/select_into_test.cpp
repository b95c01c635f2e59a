/*
 * Runs selectInto() against a small table on the suite's databases. One statement fills a list of
 * typed targets from a single row; the return value tells whether that happened, and sqlStatus()
 * on the connection tells why not.
 */
#include "platform/select_into.h"

#include "support/small_table_fixture.h"

namespace xl {
namespace {

class SelectInto : public testing::SmallTableTest {
protected:
  void SetUp() override {
    SmallTableTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    // Key 1 occurs once and key 2 twice, so the choice of k gives one row, two rows or none.
    db().execute(QStringLiteral("INSERT INTO t VALUES (1, 2.50, 'a'), (2, 0.10, 'b'), (2, 0.20, NULL)"));
  }
};

TEST_P(SelectInto, FillsEachKindOfTargetFromOneRow) {
  Int k;
  Decimal n;
  QString c;
  ASSERT_TRUE(selectInto(db(), QStringLiteral("SELECT k, n, c FROM t WHERE k = ?"), {1}, {k, n, c}));
  EXPECT_EQ(k.value(), 1);
  EXPECT_EQ(n.toString(), QStringLiteral("2.5"));
  EXPECT_EQ(c, QStringLiteral("a"));
}

// Two rows leave the status at kFound although the call returns false, so the status alone does
// not prove that the targets were filled.
TEST_P(SelectInto, LeavesTargetsAloneWithoutExactlyOneRow) {
  const struct {
    const char* sql;
    int status;
  } cases[] = {
      {"SELECT k, n, c FROM t WHERE k = 9", SqlConnection::kNotFound},
      {"SELECT k, n, c FROM t WHERE k = 2", SqlConnection::kFound},  // two rows
      {"SELECT k, n, c FROM no_such_table", SqlConnection::kError},
  };
  for (const auto& c : cases) {
    Int k = 7;
    Decimal n = Decimal::fromText(u"7.7");
    QString text = QStringLiteral("kept");
    EXPECT_FALSE(selectInto(db(), QString::fromLatin1(c.sql), {}, {k, n, text})) << c.sql;
    EXPECT_EQ(db().sqlStatus(), c.status) << c.sql;
    EXPECT_EQ(k.value(), 7) << c.sql;
    EXPECT_EQ(n.toString(), QStringLiteral("7.7")) << c.sql;
    EXPECT_EQ(text, QStringLiteral("kept")) << c.sql;
  }
}

// Neither 0.10 / 3 nor 0.20 / 3 is a finite decimal, yet their sum has to read 0.1. A sum without
// values arrives as NULL, while count(*) over no rows still returns one row, holding 0.
TEST_P(SelectInto, ReadsNullAndRoundsComputedDecimalsAlikeOnBothDatabases) {
  Decimal sum, quotient, none;
  Int count = 5;
  ASSERT_TRUE(
      selectInto(db(), QStringLiteral("SELECT sum(n), sum(n / 3), sum(CASE WHEN k = 0 THEN n END) FROM t WHERE k = ?"),
                 {2}, {sum, quotient, none}));
  EXPECT_EQ(sum.toString(), QStringLiteral("0.3"));
  EXPECT_EQ(quotient.toString(), QStringLiteral("0.1"));
  EXPECT_TRUE(none.isNull());
  ASSERT_TRUE(selectInto(db(), QStringLiteral("SELECT count(*) FROM t WHERE k = ?"), {9}, {count}));
  EXPECT_EQ(count.value(), 0);
}

XL314_DATABASE_TEST_SUITE(SelectInto);

}  // namespace
}  // namespace xl
