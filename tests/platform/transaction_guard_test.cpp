/*
 * Checks how a transaction ends when its guard goes out of scope: rolled back by default, kept
 * after commit(), left open after release(). writeGuarded() begins the transaction, inserts a row
 * and lets a callback choose the ending; rows() then counts what was really stored.
 */
#include "platform/transaction_guard.h"
#include "support/database_test.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

class TransactionGuardTest : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp() returns only from that function, so it has to be
    // checked here before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_GE(db().execute(u"CREATE TABLE t_guarded (k %1)"_s.arg(db().typeName(SqlType::Integer))), 0)
        << db().lastError().toStdString();
  }
  // Writes a row inside a guarded transaction and ends it as asked.
  void writeGuarded(int k, void (*finish)(TransactionGuard&)) {
    ASSERT_TRUE(db().begin()) << db().lastError().toStdString();
    TransactionGuard transaction(db());
    ASSERT_EQ(db().execute(u"INSERT INTO t_guarded (k) VALUES (?)"_s, {Int(k)}), 1) << db().lastError().toStdString();
    finish(transaction);
  }
  // Counts over a second connection, which does not see uncommitted rows; -1 marks a failed query.
  long long rows() {
    const auto row = openSecondConnection()->selectRow(u"SELECT count(*) FROM t_guarded"_s);
    EXPECT_TRUE(row);
    return row ? row->at(0).toLongLong() : -1;
  }
};

TEST_P(TransactionGuardTest, AnEarlyEndRollsBackAndACommitKeeps) {
  writeGuarded(1, [](TransactionGuard&) {});
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(rows(), 0);

  writeGuarded(2, [](TransactionGuard& transaction) { EXPECT_TRUE(transaction.commit()); });
  EXPECT_FALSE(db().inTransaction());
  EXPECT_EQ(rows(), 1);
}

TEST_P(TransactionGuardTest, AReleasedTransactionStaysOpenForItsCaller) {
  writeGuarded(3, [](TransactionGuard& transaction) { transaction.release(); });
  EXPECT_TRUE(db().inTransaction());
  // The guard is already gone here, so the caller has to end the transaction itself.
  ASSERT_TRUE(db().commit());
  EXPECT_EQ(rows(), 1);
}

XL314_DATABASE_TEST_SUITE(TransactionGuardTest);

}  // namespace
}  // namespace xl
