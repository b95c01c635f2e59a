/*
 * Runs the demo-data command inside the test process and checks its exit status and the file it
 * leaves. Each test has a temporary folder and a path in it where no file exists yet; run() calls
 * the command and count() looks at the result through a connection of its own. The expected status
 * is 0 for a filled database, 1 for a file the command will not fill and 2 for faulty options.
 */
#include "app/command_demo_data.h"
#include "platform/sql_connection.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace xl {
namespace {

class DemoDataCommand : public ::testing::Test {
protected:
  // The command takes a whole argument list, so the program and command names go before the
  // options.
  int run(const QStringList& options) {
    return runDemoData(QStringList{QStringLiteral("xl314"), QStringLiteral("demo-data")} + options);
  }

  long long count(const QString& sql) {
    const auto db = SqlConnection::open(file_, false);
    EXPECT_TRUE(db) << db.message().toStdString();
    // EXPECT_TRUE lets the function go on after a failure, so a connection that did not open must
    // not be dereferenced; the result is then -1, which no count can equal.
    const auto row = db ? (*db)->selectRow(sql) : std::nullopt;
    return row ? row->at(0).toLongLong() : -1;
  }

  // Must stay above file_, whose initializer uses it: members are initialized in the order of
  // declaration.
  QTemporaryDir dir_;
  const QString file_ = dir_.filePath(QStringLiteral("station.sqlite"));
};

TEST_F(DemoDataCommand, FillsANewDatabaseAndRefusesToFillItTwice) {
  const QStringList options{QStringLiteral("--db"),      file_,
                            QStringLiteral("--orders"),  QStringLiteral("40"),
                            QStringLiteral("--seed"),    QStringLiteral("3"),
                            QStringLiteral("--type"),    QStringLiteral("1"),
                            QStringLiteral("--station"), QStringLiteral("05"),
                            QStringLiteral("--year"),    QStringLiteral("2023"),
                            QStringLiteral("--month"),   QStringLiteral("3")};
  ASSERT_EQ(run(options), 0);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl013 WHERE cgsh = '05'")), 40);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl022 WHERE cgsh = '05' AND lbs = 1")), 1);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl023 WHERE cnf = '2023'")), 3);

  EXPECT_EQ(run(options), 1);
  // Still 40 and not 80: the refused second run added no orders.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl013")), 40);
}

TEST_F(DemoDataCommand, BadOptionsCreateNoFile) {
  const QStringList cases[] = {
      {QStringLiteral("--orders"), QStringLiteral("many")}, {QStringLiteral("--orders"), QStringLiteral("-5")},
      {QStringLiteral("--seed"), QStringLiteral("x")},      {QStringLiteral("--type"), QStringLiteral("2")},
      {QStringLiteral("--month"), QStringLiteral("13")},    {QStringLiteral("--unknown")},
  };
  for (const QStringList& bad : cases) {
    EXPECT_EQ(run(QStringList{QStringLiteral("--db"), file_} + bad), 2) << bad.join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(file_)) << bad.join(u' ').toStdString();
  }
  EXPECT_EQ(run({QStringLiteral("--orders"), QStringLiteral("10")}), 2);  // no --db
  EXPECT_EQ(run({QStringLiteral("--db"), file_, QStringLiteral("--history-years"), QStringLiteral("101")}), 2);
  EXPECT_FALSE(QFile::exists(file_));
}

TEST_F(DemoDataCommand, LeavesAFileThatIsNotADatabaseAlone) {
  const QByteArray text("not a database\n");
  {
    // The enclosing block closes the file, so the text is written out before the command opens it.
    QFile file(file_);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
  EXPECT_EQ(run({QStringLiteral("--db"), file_}), 1);
  QFile file(file_);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), text);
}

}  // namespace
}  // namespace xl
