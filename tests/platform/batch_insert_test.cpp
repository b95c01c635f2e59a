#include "platform/batch_insert.h"

#include "support/database_test.h"

namespace xl {
namespace {

class BatchInsertTest : public testing::DatabaseTest {};

TEST_P(BatchInsertTest, RowsArriveAsBoundAcrossStatements) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE t (k integer, txt varchar(40), amount %1, at %2)")
                             .arg(db().typeName(SqlType::Decimal, 2), db().typeName(SqlType::DateTime))),
            0)
      << db().lastError().toStdString();
  // Texts that an array or value list could mistake for syntax.
  const QStringList texts{
      QString(""),           QStringLiteral(" "),          QStringLiteral("NULL"),        QStringLiteral("a,b"),
      QStringLiteral("{x}"), QStringLiteral("say \"hi\""), QStringLiteral("back\\slash"), QStringLiteral("全角，逗号"),
      QStringLiteral("it's")};
  // Two full statements and a remainder.
  const int rows = db().rowsPerInsert(4) * 2 + 3;
  auto text = [&](int k) { return k % 7 == 6 ? QVariant() : QVariant(texts[k % texts.size()]); };
  ASSERT_TRUE(db().begin());
  BatchInsert insert(db(), QStringLiteral("t"),
                     {QStringLiteral("k"), QStringLiteral("txt"), QStringLiteral("amount"), QStringLiteral("at")});
  for (int k = 0; k < rows; ++k)
    ASSERT_TRUE(insert.add({k, text(k), QStringLiteral("%1.25").arg(k),
                            k % 5 == 4 ? QVariant() : QVariant(QStringLiteral("2024-05-31 23:59:59"))}))
        << insert.lastError().toStdString();
  ASSERT_TRUE(insert.finish()) << insert.lastError().toStdString();
  ASSERT_TRUE(db().commit());

  const auto read = db().selectRows(
      QStringLiteral("SELECT k, txt, amount, %1 FROM t ORDER BY k").arg(db().dateText(QStringLiteral("at"))));
  ASSERT_TRUE(read) << db().lastError().toStdString();
  ASSERT_EQ(read->size(), static_cast<size_t>(rows));
  for (int k = 0; k < rows; ++k) {
    const auto& row = (*read)[static_cast<size_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(row[0].toInt(), k);
    EXPECT_EQ(row[1].isNull(), text(k).isNull());
    if (!text(k).isNull()) {
      EXPECT_EQ(row[1].toString(), text(k).toString());
    }
    EXPECT_TRUE(decimalFromSql(row[2]).sameAs(Decimal::fromText(QStringLiteral("%1.25").arg(k))));
    EXPECT_EQ(row[3].isNull(), k % 5 == 4);
    if (k % 5 != 4) {
      EXPECT_EQ(row[3].toString(), u"2024/05/31");
    }
  }
}

TEST_P(BatchInsertTest, FailuresNameTheTable) {
  BatchInsert missing(db(), QStringLiteral("no_such_table"), {QStringLiteral("a")});
  ASSERT_TRUE(missing.add({1}));
  EXPECT_FALSE(missing.finish());
  EXPECT_TRUE(missing.lastError().contains(u"no_such_table")) << missing.lastError().toStdString();

  BatchInsert wrongRow(db(), QStringLiteral("t"), {QStringLiteral("a"), QStringLiteral("b")});
  EXPECT_FALSE(wrongRow.add({1}));
  EXPECT_TRUE(wrongRow.lastError().contains(u"t:")) << wrongRow.lastError().toStdString();
}

}  // namespace

XL314_DATABASE_TEST_SUITE(BatchInsertTest);

}  // namespace xl
