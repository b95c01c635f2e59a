#include "platform/sql_connection.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QUrl>
#include <map>
#include <optional>

namespace xl {
namespace {

// The server of the tests as scripts/test.sh starts it: its port, its
// socket folder and, where it runs one, the port of its streaming standby.
struct TestServer {
  QString port = qEnvironmentVariable("XL314_TEST_PG_PORT");
  QString socket = qEnvironmentVariable("XL314_TEST_PG_SOCKET");
  QString standbyPort = qEnvironmentVariable("XL314_TEST_PG_STANDBY_PORT");
};

#define REQUIRE_TEST_SERVER(server)                                                    \
  if ((server).port.isEmpty() || (server).socket.isEmpty()) {                          \
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "CI=true but no test server"; \
    GTEST_SKIP() << "PostgreSQL skipped: XL314_TEST_PG_PORT/_SOCKET are not set";      \
  }

// Sets environment variables (an empty value unsets one) until destroyed.
class Environment {
public:
  explicit Environment(const std::map<const char*, QString>& values) {
    for (const auto& [name, value] : values) {
      saved_.emplace(name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt);
      value.isEmpty() ? qunsetenv(name) : qputenv(name, value.toLocal8Bit());
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) value ? qputenv(name, *value) : qunsetenv(name);
  }

private:
  std::map<const char*, std::optional<QByteArray>> saved_;
};

// Where a connection has arrived: the server's port, database and user,
// and whether it is a standby.
QString arrival(SqlConnection& db) {
  const auto row = db.selectRow(
      QStringLiteral("SELECT current_setting('port'), current_database(), current_user, pg_is_in_recovery()"));
  if (!row) return QStringLiteral("failed: ") + db.lastError();
  return QStringLiteral("%1 %2 %3 %4")
      .arg(row->at(0).toString(), row->at(1).toString(), row->at(2).toString(),
           row->at(3).toBool() ? QStringLiteral("standby") : QStringLiteral("primary"));
}

// The address's password is refused wherever it stands, libpq refuses
// what it does not know, and no message shows a password or a value of the
// query that names no server. The server at port 1 of the loopback refuses
// every connection, so an address that passes the checks fails to connect.
TEST(ConnectionUri, AddressesAreCheckedByLibpqWithoutShowingSecrets) {
  struct Case {
    const char* uri;
    const char* named;  // in the message
  };
  const Case cases[] = {
      {"postgresql://someone:secret-1@127.0.0.1:1/db", "不能含有密码"},
      {"postgresql://someone@127.0.0.1:1/db?password=secret-1", "不能含有密码"},
      {"postgresql://someone@127.0.0.1:1/db?pass%77ord=secret-1", "不能含有密码"},
      {"postgresql://someone@127.0.0.1:1/db?sslpassword=secret-1", "不能含有密码"},
      {"postgresql://someone@127.0.0.1:1/db?bogus=secret-1", "bogus"},
      {"postgresql://someone@127.0.0.1:1/db?application_name=a%3Bsecret-1", "分号"},
      {"postgresql://someone@127.0.0.1:1/db?sslmode=disable&connect_timeout=2&application_name=secret-1",
       "无法连接数据库服务器：connection to server at \"127.0.0.1\", port 1 failed"},
      {"postgresql://someone@127.0.0.1:1/db?sslmode=secret-1", "无法连接数据库服务器：invalid sslmode value"},
      {"postgresql://someone@127.0.0.1:1/db?sslkey=/secret-1%zz", "数据库地址无效"},
  };
  for (const Case& c : cases) {
    const auto opened = SqlConnection::open(QString::fromLatin1(c.uri));
    ASSERT_FALSE(opened) << c.uri;
    const QString& error = opened.message();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << c.uri << ": " << error.toStdString();
    EXPECT_FALSE(error.contains(u"secret-1")) << c.uri << ": " << error.toStdString();
    EXPECT_FALSE(error.contains(u"连接已断开")) << c.uri << ": " << error.toStdString();
  }
}

// A parameter reaches the server as it was written, quotes and all, and
// stays out of the shown address; without one libpq's fallback names the
// program.
TEST(ConnectionUri, ParametersReachTheServer) {
  const QString server = qEnvironmentVariable("XL314_TEST_PG");
  if (server.isEmpty()) GTEST_SKIP() << "PostgreSQL skipped: XL314_TEST_PG is not set";
  const Environment environment({{"PGAPPNAME", QString()}});
  const auto opened =
      SqlConnection::open(server + QStringLiteral("?application_name=o%27neil%5C%20report&connect_timeout=3"));
  ASSERT_TRUE(opened) << opened.message().toStdString();
  const auto& db = *opened;
  EXPECT_FALSE(db->target().contains(u"neil"));
  auto row = db->selectRow(QStringLiteral("SELECT current_setting('application_name')"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at(0).toString(), QStringLiteral("o'neil\\ report"));

  const auto plain = SqlConnection::open(server);
  ASSERT_TRUE(plain) << plain.message().toStdString();
  row = (*plain)->selectRow(QStringLiteral("SELECT current_setting('application_name')"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at(0).toString(), QStringLiteral("xl314"));
  // The server's notices stay off the program's standard error.
  row = (*plain)->selectRow(QStringLiteral("SELECT current_setting('client_min_messages')"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at(0).toString(), QStringLiteral("warning"));
}

// Each way a libpq user names the server reaches it, and another
// connection of the same address reaches the same server: a TCP URI,
// a socket folder as the URI's host or in its query, libpq's environment
// variables (PGPORT among them), a service file, and two hosts of which
// the first refuses.
TEST(ConnectionUri, EachFormOfAddressReachesTheServer) {
  const TestServer server;
  REQUIRE_TEST_SERVER(server);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString serviceFile = dir.filePath(QStringLiteral("pg_service.conf"));
  {
    QFile file(serviceFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[st01]\nhost=%1\nport=%2\nuser=postgres\ndbname=postgres\n")
                   .arg(server.socket, server.port)
                   .toLocal8Bit());
  }
  const QString encodedSocket = QString::fromLatin1(QUrl::toPercentEncoding(server.socket));
  struct Case {
    QString what;
    QString uri;
    std::map<const char*, QString> environment;
  };
  const std::vector<Case> cases{
      {QStringLiteral("TCP"), QStringLiteral("postgresql://postgres@127.0.0.1:%1/postgres").arg(server.port), {}},
      {QStringLiteral("socket as host"),
       QStringLiteral("postgresql://postgres@%1:%2/postgres").arg(encodedSocket, server.port),
       {}},
      {QStringLiteral("socket in the query"),
       QStringLiteral("postgresql:///postgres?host=%1&port=%2&user=postgres").arg(server.socket, server.port),
       {}},
      {QStringLiteral("environment"),
       QStringLiteral("postgresql:///postgres"),
       {{"PGHOST", server.socket}, {"PGPORT", server.port}, {"PGUSER", QStringLiteral("postgres")}}},
      {QStringLiteral("service file"), QStringLiteral("postgresql://?service=st01"), {{"PGSERVICEFILE", serviceFile}}},
      {QStringLiteral("two hosts, the first refusing"),
       QStringLiteral("postgresql://postgres@127.0.0.1:1,127.0.0.1:%1/postgres?target_session_attrs=prefer-standby")
           .arg(server.port),
       {}},
  };
  const QString expected = QStringLiteral("%1 postgres postgres primary").arg(server.port);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what.toStdString());
    std::map<const char*, QString> environment{{"PGHOST", QString()},    {"PGPORT", QString()},
                                               {"PGUSER", QString()},    {"PGDATABASE", QString()},
                                               {"PGSERVICE", QString()}, {"PGSERVICEFILE", QString()}};
    for (const auto& [name, value] : c.environment) environment[name] = value;
    const Environment set(environment);
    const auto db = SqlConnection::open(c.uri);
    ASSERT_TRUE(db) << db.message().toStdString();
    EXPECT_EQ((*db)->dialect(), Dialect::Postgres);
    EXPECT_EQ(arrival(**db), expected);
    const auto another = (*db)->openAnother();
    ASSERT_TRUE(another) << another.message().toStdString();
    EXPECT_EQ(arrival(**another), expected);
  }
}

// A server that cannot be reached, or a service that is not defined, is a
// connection that never opened: libpq's own text says why.
TEST(ConnectionUri, AConnectionThatNeverOpenedSaysSo) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString serviceFile = dir.filePath(QStringLiteral("pg_service.conf"));
  {
    QFile file(serviceFile);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[other]\nport=1\n");
  }
  const Environment environment({{"PGSERVICEFILE", serviceFile}, {"PGSERVICE", QString()}});
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("postgresql://postgres@127.0.0.1:1/postgres"), QStringLiteral("Connection refused")},
      {QStringLiteral("postgresql://?service=nosuch"), QStringLiteral("\"nosuch\"")},
  };
  for (const auto& [uri, reason] : cases) {
    const auto opened = SqlConnection::open(uri);
    ASSERT_FALSE(opened);
    const QString& error = opened.message();
    EXPECT_TRUE(error.startsWith(u"无法连接数据库服务器：")) << error.toStdString();
    EXPECT_TRUE(error.contains(reason)) << error.toStdString();
  }
}

// A connection that the server ends fails its statement with the lost
// connection's words; the next statement connects again, once, and the
// hook hears of it. A transaction cut off is not run again: its statements
// after the loss fail, and nothing of it is stored.
TEST(ConnectionUri, ALostConnectionIsOpenedAgainByTheNextStatement) {
  const QString server = qEnvironmentVariable("XL314_TEST_PG");
  if (server.isEmpty()) GTEST_SKIP() << "PostgreSQL skipped: XL314_TEST_PG is not set";
  auto openedDb = SqlConnection::open(server);
  auto openedOther = SqlConnection::open(server);
  ASSERT_TRUE(openedDb) << openedDb.message().toStdString();
  ASSERT_TRUE(openedOther) << openedOther.message().toStdString();
  const auto& db = *openedDb;
  const auto& other = *openedOther;
  std::vector<bool> attempts;
  db->setReconnectHook([&](bool reconnected) { attempts.push_back(reconnected); });
  const QString table = QStringLiteral("lost_%1").arg(QCoreApplication::applicationPid());
  ASSERT_GE(other->execute(QStringLiteral("CREATE TABLE %1 (n integer)").arg(table)), 0);
  const auto drop = qScopeGuard([&] { other->execute(QStringLiteral("DROP TABLE %1").arg(table)); });
  auto endConnection = [&] {
    const auto pid = db->selectRow(QStringLiteral("SELECT pg_backend_pid()"));
    ASSERT_TRUE(pid);
    // Waits until the server process has ended.
    ASSERT_TRUE(other->selectRow(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid->at(0).toLongLong())));
  };

  endConnection();
  EXPECT_FALSE(db->selectRow(QStringLiteral("SELECT 1")));
  EXPECT_TRUE(db->lastError().startsWith(u"与数据库的连接已断开")) << db->lastError().toStdString();
  EXPECT_TRUE(attempts.empty());
  EXPECT_TRUE(db->selectRow(QStringLiteral("SELECT 1"))) << db->lastError().toStdString();
  EXPECT_EQ(attempts, std::vector<bool>{true});

  ASSERT_TRUE(db->beginWrite());
  ASSERT_EQ(db->execute(QStringLiteral("INSERT INTO %1 VALUES (1)").arg(table)), 1);
  endConnection();
  EXPECT_LT(db->execute(QStringLiteral("INSERT INTO %1 VALUES (2)").arg(table)), 0);
  EXPECT_LT(db->execute(QStringLiteral("INSERT INTO %1 VALUES (3)").arg(table)), 0);
  EXPECT_FALSE(db->commit());
  db->rollback();
  EXPECT_EQ(attempts, std::vector<bool>{true});
  const auto stored = db->selectRow(QStringLiteral("SELECT count(*) FROM %1").arg(table));
  ASSERT_TRUE(stored) << db->lastError().toStdString();
  EXPECT_EQ(stored->at(0).toInt(), 0);
  EXPECT_EQ(attempts, (std::vector<bool>{true, true}));
}

// Of a primary and its standby, prefer-standby reaches the standby, which
// reads but takes no save and says so; read-write reaches the primary.
// Another connection of the address stays on the server it reached.
TEST(ConnectionUri, AStandbyReadsAndRefusesWrites) {
  const TestServer server;
  REQUIRE_TEST_SERVER(server);
  if (server.standbyPort.isEmpty()) GTEST_SKIP() << "no standby: XL314_TEST_PG_STANDBY_PORT is not set";
  const QString hosts = QStringLiteral("postgresql://postgres@127.0.0.1:%1,127.0.0.1:%2/postgres?target_session_attrs=")
                            .arg(server.port, server.standbyPort);
  const auto openedStandby = SqlConnection::open(hosts + QStringLiteral("prefer-standby"));
  ASSERT_TRUE(openedStandby) << openedStandby.message().toStdString();
  const auto& standby = *openedStandby;
  const QString onStandby = QStringLiteral("%1 postgres postgres standby").arg(server.standbyPort);
  EXPECT_EQ(arrival(*standby), onStandby);
  EXPECT_FALSE(standby->checkWritable());
  EXPECT_TRUE(standby->lastError().contains(u"备用服务器")) << standby->lastError().toStdString();
  const auto another = standby->openAnother();
  ASSERT_TRUE(another) << another.message().toStdString();
  EXPECT_EQ(arrival(**another), onStandby);

  const auto openedPrimary = SqlConnection::open(hosts + QStringLiteral("read-write"));
  ASSERT_TRUE(openedPrimary) << openedPrimary.message().toStdString();
  const auto& primary = *openedPrimary;
  EXPECT_EQ(arrival(*primary), QStringLiteral("%1 postgres postgres primary").arg(server.port));
  EXPECT_TRUE(primary->checkWritable()) << primary->lastError().toStdString();
}

}  // namespace
}  // namespace xl
