#include "app/session.h"

#include "host/command_line.h"
#include "host/settings_locations.h"
#include "support/database_test.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

namespace xl {
namespace {

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

// The user's data folder lives in a temporary folder for each test, so the
// embedded demo database of a test is its own.
class SessionTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    previousDataHome_ = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", dir_.filePath(QStringLiteral("data")).toLocal8Bit());
  }
  void TearDown() override { qputenv("XDG_DATA_HOME", previousDataHome_); }

  Result<Session> open(const QStringList& arguments, WithoutDatabase without = WithoutDatabase::UseDemo) {
    QCommandLineParser parser;
    addHostOptions(parser);
    EXPECT_TRUE(parser.parse(QStringList{QStringLiteral("xl314")} + arguments)) << parser.errorText().toStdString();
    // The GUI, which falls back to the demo database, shows a station the
    // database does not know with a note instead of stopping.
    return openSession(parser, without,
                       without == WithoutDatabase::UseDemo ? EmptyStation::Note : EmptyStation::Refuse);
  }

  // Refused with a message naming `named`, and no demo database was made.
  void expectRefused(const QStringList& arguments, const QString& named) {
    const Result<Session> session = open(arguments);
    ASSERT_FALSE(session);
    EXPECT_TRUE(session.message().contains(named)) << session.message().toStdString();
    EXPECT_FALSE(QFile::exists(defaultDemoDatabase()));
  }

  QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

  QTemporaryDir dir_;
  QByteArray previousDataHome_;
};

TEST_F(SessionTest, FirstRunCreatesTheDemoDatabaseAndLaterRunsUseIt) {
  auto first = open({QStringLiteral("--station"), QStringLiteral("07"), QStringLiteral("--year"),
                     QStringLiteral("2024"), QStringLiteral("--month"), QStringLiteral("5")});
  ASSERT_TRUE(succeeded(first));
  EXPECT_TRUE(first->demoCreated);
  EXPECT_TRUE(QFile::exists(defaultDemoDatabase()));
  EXPECT_EQ(first->sqlca->target(), defaultDemoDatabase());
  const auto orders = first->sqlca->selectRow(QStringLiteral("SELECT count(*) FROM dxl013 WHERE cgsh = '07'"));
  ASSERT_TRUE(orders);
  EXPECT_GT(orders->at(0).toInt(), 0);
  const auto record =
      first->sqlca->selectRow(QStringLiteral("SELECT count(*) FROM dxl023 WHERE cnf = '2024' AND cyf = '05'"));
  ASSERT_TRUE(record);
  EXPECT_EQ(record->at(0).toInt(), 1);
  ASSERT_EQ(first->sqlca->execute(QStringLiteral("UPDATE dxl022 SET ntcw = 99")), 1);
  first->sqlca.reset();

  auto second = open({});
  ASSERT_TRUE(succeeded(second));
  EXPECT_FALSE(second->demoCreated);
  const auto kept = second->sqlca->selectRow(QStringLiteral("SELECT ntcw FROM dxl022"));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->at(0).toInt(), 99);
}

// Only the GUI falls back to the demo database; a headless command that
// names no database is refused, also when the demo database exists.
TEST_F(SessionTest, HeadlessRunWithoutADatabaseIsRefused) {
  const Result<Session> refused = open({}, WithoutDatabase::Refuse);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.message(), noDatabaseNamedMessage());
  EXPECT_FALSE(QFile::exists(defaultDemoDatabase()));
  ASSERT_TRUE(succeeded(open({})));
  EXPECT_FALSE(open({QStringLiteral("--station"), QStringLiteral("02")}, WithoutDatabase::Refuse));

  // The settings may name the database instead of --db.
  const QString settings = path("settings.ini");
  writeFile(settings, QStringLiteral("[host]\ndatabase=%1\n").arg(defaultDemoDatabase()).toUtf8());
  EXPECT_TRUE(succeeded(open({QStringLiteral("--settings"), settings}, WithoutDatabase::Refuse)));
}

// A mistyped station code stops a headless run instead of giving an empty
// report; allowed, the run goes on with the note the window shows.
TEST_F(SessionTest, StationTheDatabaseKnowsNothingOfIsRefusedUnlessAllowed) {
  ASSERT_TRUE(succeeded(open({})));
  const QStringList other{QStringLiteral("--db"), defaultDemoDatabase(), QStringLiteral("--station"),
                          QStringLiteral("99")};
  const Result<Session> refused = open(other, WithoutDatabase::Refuse);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.message(), u"服务站 99 在数据库中没有站点档案");
  const auto allowed = open(other + QStringList{QStringLiteral("--allow-empty-station")}, WithoutDatabase::Refuse);
  ASSERT_TRUE(succeeded(allowed));
  EXPECT_EQ(allowed->host.stationNote, u"服务站 99 在数据库中没有站点档案");
  const auto known = open({QStringLiteral("--db"), defaultDemoDatabase()}, WithoutDatabase::Refuse);
  ASSERT_TRUE(succeeded(known));
  EXPECT_TRUE(known->host.stationNote.isEmpty());
}

// Without HOME the demo database has no folder to live in: the run says so
// instead of making one under the root folder.
TEST_F(SessionTest, WithoutAUserFolderTheDemoDatabaseIsRefused) {
  const QByteArray home = qgetenv("HOME");
  qunsetenv("HOME");
  qunsetenv("XDG_DATA_HOME");
  const Result<Session> refused = open({});
  qputenv("HOME", home);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.message(), noUserFolderMessage());
}

TEST_F(SessionTest, EmptyDemoFileLeftByAnInterruptedFirstRunIsFilled) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(defaultDemoDatabase()).absolutePath()));
  writeFile(defaultDemoDatabase(), QByteArray());
  auto session = open({});
  ASSERT_TRUE(succeeded(session));
  EXPECT_TRUE(session->sqlca->selectRow(QStringLiteral("SELECT count(*) FROM dxl013")));
}

TEST_F(SessionTest, FileThatIsNotADatabaseIsNamedAndLeftAlone) {
  const QString file = path("notes.sqlite");
  const QByteArray text = QByteArray("月报备注，不是数据库。\n").repeated(200);
  writeFile(file, text);
  expectRefused({QStringLiteral("--db"), file}, file);
  EXPECT_EQ(bytesOf(file), text);
}

TEST_F(SessionTest, MissingDatabaseFileIsNamedAndNotCreated) {
  const QString file = path("typo.sqlite");
  expectRefused({QStringLiteral("--db"), file}, file);
  EXPECT_FALSE(QFile::exists(file));
}

TEST_F(SessionTest, ServerThatDoesNotAnswerIsNamed) {
  expectRefused({QStringLiteral("--db"), QStringLiteral("postgresql://nobody@127.0.0.1:1/x")},
                QStringLiteral("无法连接数据库服务器：connection to server at \"127.0.0.1\", port 1 failed"));
}

TEST_F(SessionTest, UnreadableSettingsFileIsNamed) {
  expectRefused({QStringLiteral("--settings"), dir_.path()}, dir_.path());
  expectRefused({QStringLiteral("--settings"), path("missing.ini")}, path("missing.ini"));
}

TEST_F(SessionTest, InvalidSettingsValueIsNamedWithItsKey) {
  const QString settings = path("settings.ini");
  writeFile(settings, "[host]\nstation=01\nmonth=13\n");
  expectRefused({QStringLiteral("--settings"), settings}, QStringLiteral("month = \"13\""));
}

// A database that lacks the report's tables: an SQLite file with another
// table, or a new database on the PostgreSQL server.
class SessionWithoutTables : public testing::DatabaseTest {
protected:
  void TearDown() override {
    if (!database_.isEmpty()) db().execute(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(database_));
    DatabaseTest::TearDown();
  }

  QTemporaryDir dir_;
  QString database_;
};

TEST_P(SessionWithoutTables, IsRefusedNamingAMissingTableAndLeftUnchanged) {
  QString target;
  QByteArray before;
  if (GetParam() == Dialect::Sqlite) {
    target = dir_.filePath(QStringLiteral("other.sqlite"));
    {
      const auto other = SqlConnection::open(target);
      ASSERT_TRUE(other) << other.message().toStdString();
      ASSERT_GE((*other)->execute(QStringLiteral("CREATE TABLE other (x integer)")), 0);
    }
    before = bytesOf(target);
  } else {
    database_ = QStringLiteral("xl_") + QUuid::createUuid().toString(QUuid::Id128);
    ASSERT_GE(db().execute(QStringLiteral("CREATE DATABASE %1").arg(database_)), 0) << db().lastError().toStdString();
    QUrl url(qEnvironmentVariable("XL314_TEST_PG"));
    url.setPath(u'/' + database_);
    target = url.toString();
  }

  QCommandLineParser parser;
  addHostOptions(parser);
  ASSERT_TRUE(parser.parse({QStringLiteral("xl314"), QStringLiteral("--db"), target}));
  const Result<Session> refused = openSession(parser);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.message().contains(u"dxl022")) << refused.message().toStdString();

  if (GetParam() == Dialect::Sqlite) {
    EXPECT_EQ(bytesOf(target), before);
  } else {
    const auto check = SqlConnection::open(target);
    ASSERT_TRUE(check) << check.message().toStdString();
    const auto tables =
        (*check)->selectRow(QStringLiteral("SELECT count(*) FROM pg_tables WHERE schemaname = 'public'"));
    ASSERT_TRUE(tables);
    EXPECT_EQ(tables->at(0).toInt(), 0);
  }
}

}  // namespace

XL314_DATABASE_TEST_SUITE(SessionWithoutTables);

}  // namespace xl
