/*
 * Gives each test a database of its own, on SQLite or PostgreSQL, and removes it afterwards.
 * SetUp() opens the connection and records in target_ how to reach the same database again; the
 * second connection and the SQLite one without writes are opened from it. TearDown() undoes what
 * SetUp() and the read-only switch have done, and restart() chains the two.
 */
#include "support/database_test.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include <QFile>
#include <QThread>
#include <QUuid>

namespace xl {
void PrintTo(Dialect dialect, std::ostream* os) { *os << (dialect == Dialect::Sqlite ? "SQLite" : "PostgreSQL"); }
}  // namespace xl

namespace xl::testing {

namespace {

// Makes `folder` writable by nobody, or writable again: root ignores the
// permission bits, not the immutable flag.
bool setFolderReadOnly(const QString& folder, bool readOnly) {
  if (geteuid() != 0)
    return QFile::setPermissions(
        folder, readOnly ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // Changes the one bit and keeps the folder's other flags.
  flags = readOnly ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  // Writes only after a successful read; otherwise the zero in flags would wipe the attributes
  // already set.
  done = done && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

// The connection that `opened` holds; null, with the test failed by its
// message, where it could not be opened.
std::unique_ptr<SqlConnection> connectionOf(Result<std::unique_ptr<SqlConnection>> opened) {
  // EXPECT instead of ASSERT, because ASSERT cannot be used in a function that returns a value;
  // callers test the pointer themselves.
  EXPECT_TRUE(opened) << opened.message().toStdString();
  return std::move(opened).value_or(nullptr);
}

}  // namespace

// GoogleTest takes only letters, digits and underscores in these names.
std::string dialectName(const ::testing::TestParamInfo<Dialect>& info) {
  return info.param == Dialect::Sqlite ? "Sqlite" : "Postgres";
}

void DatabaseTest::SetUp() {
  if (GetParam() == Dialect::Sqlite) {
    ASSERT_TRUE(dir_.isValid());
    target_ = dir_.filePath(QStringLiteral("test.sqlite"));
    connection_ = connectionOf(SqlConnection::open(target_));
    ASSERT_TRUE(connection_);
    return;
  }
  const QString server = qEnvironmentVariable("XL314_TEST_PG");
  if (server.isEmpty()) {
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "CI=true but XL314_TEST_PG is not set";
    // The skip returns from this function only, so a derived SetUp() has to ask IsSkipped() before
    // it touches the database.
    GTEST_SKIP() << "PostgreSQL skipped: XL314_TEST_PG is not set";
  }
  connection_ = connectionOf(SqlConnection::open(server));
  ASSERT_TRUE(connection_);
  // Id128 gives 32 hex digits without braces or dashes; the prefix keeps the name from starting
  // with a digit, so it needs no quotes in SQL.
  schema_ = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128);
  ASSERT_GE(connection_->execute(QStringLiteral("CREATE SCHEMA %1").arg(schema_)), 0)
      << connection_->lastError().toStdString();
  // The schema is the search path of every connection from its start: one
  // opened again (another, or after a lost one) keeps it.
  target_ = server + (server.contains(u'?') ? u'&' : u'?') + QStringLiteral("options=-csearch_path%3D") + schema_;
  // The first connection served only to create the schema; this one replaces it and works inside
  // it.
  connection_ = connectionOf(SqlConnection::open(target_));
  ASSERT_TRUE(connection_);
}

std::unique_ptr<SqlConnection> DatabaseTest::openConnectionWithoutWrites(QString* unavailable) {
  if (GetParam() == Dialect::Sqlite) {
    // A database in WAL mode needs its -shm file beside it, which could not be created in a
    // read-only folder.
    EXPECT_GE(connection_->execute(QStringLiteral("PRAGMA journal_mode = DELETE")), 0);
    if (!setFolderReadOnly(dir_.path(), true)) {
      *unavailable = QStringLiteral("the test folder cannot be made read-only");
      return nullptr;
    }
    // Tells TearDown() to lift the restriction, without which the temporary folder could not be
    // deleted.
    folderReadOnly_ = true;
  } else {
    const QString port = qEnvironmentVariable("XL314_TEST_PG_STANDBY_PORT");
    if (port.isEmpty()) {
      *unavailable = QStringLiteral("no standby: XL314_TEST_PG_STANDBY_PORT is not set");
      return nullptr;
    }
    // The server's current log position marks everything the test has written; the standby is
    // ready once it has replayed up to there.
    const auto written = connection_->selectRow(QStringLiteral("SELECT pg_current_wal_lsn()::text"));
    EXPECT_TRUE(written) << connection_->lastError().toStdString();
    if (!written) return nullptr;
    auto standby = connectionOf(SqlConnection::open(
        QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres?options=-csearch_path%3D%2").arg(port, schema_)));
    // 500 attempts with pauses of 20 ms wait about ten seconds in all.
    for (int attempt = 0; standby && attempt < 500; ++attempt) {
      const auto replayed = standby->selectRow(QStringLiteral("SELECT pg_last_wal_replay_lsn() >= ?::pg_lsn"),
                                               {Value(written->at(0).toString())});
      if (!replayed || replayed->at(0).toBool()) return standby;
      QThread::msleep(20);
    }
    ADD_FAILURE() << "the standby did not replay the test's writes";
    return nullptr;
  }
  return connectionOf(SqlConnection::open(target_, false));
}

void DatabaseTest::TearDown() {
  if (connection_ && !schema_.isEmpty()) {
    // PostgreSQL refuses further commands in a failed transaction, so a rollback must come before
    // the DROP. On SQLite schema_ is empty and this block is passed over.
    connection_->rollback();
    connection_->execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema_));
  }
  connection_.reset();
  if (folderReadOnly_) {
    EXPECT_TRUE(setFolderReadOnly(dir_.path(), false));
  }
}

void DatabaseTest::restart() {
  // Empty for PostgreSQL, where SetUp() creates a schema under a new name and no file needs
  // removing.
  const QString file = GetParam() == Dialect::Sqlite ? target_ : QString();
  TearDown();
  // The empty suffix stands for the database file itself. The files go after TearDown() has closed
  // the connection and before SetUp() opens the same path again.
  for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
    if (!file.isEmpty()) QFile::remove(file + suffix);
  SetUp();
}

std::unique_ptr<SqlConnection> DatabaseTest::openSecondConnection() {
  return connectionOf(SqlConnection::open(target_));
}

}  // namespace xl::testing
