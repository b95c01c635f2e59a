#include "platform/sql_connection.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

// The query part of a PostgreSQL URI: libpq's own parameters are passed
// on, anything else is refused by name, a password is refused, and no
// message shows the query. The server at port 1 of the loopback refuses
// every connection, so a URI that passes the checks fails to connect.
TEST(ConnectionUri, QueryParametersArePassedOnOrRefused) {
  struct Case {
    const char* query;
    const char* named;  // in the message
  };
  const Case cases[] = {
      {"?password=secret-1", "不能含有密码"},
      {"?sslpassword=secret-1", "不能含有密码"},
      {"?bogus=secret-1", "bogus"},
      {"?host=secret-1", "host"},
      {"?application_name=a%3Bsecret-1", "分号"},
      {"?sslmode=disable&connect_timeout=2&application_name=secret-1", "无法连接数据库"},
      {"?sslmode=secret-1", "无法连接数据库"},
  };
  for (const Case& c : cases) {
    QString error;
    const QString target = QStringLiteral("postgresql://someone@127.0.0.1:1/db") + QString::fromLatin1(c.query);
    EXPECT_FALSE(SqlConnection::open(target, &error)) << c.query;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.named))) << c.query << ": " << error.toStdString();
    EXPECT_FALSE(error.contains(u"secret-1")) << c.query << ": " << error.toStdString();
  }
}

// A parameter reaches the server as it was written, quotes and all.
TEST(ConnectionUri, ParametersReachTheServer) {
  const QString server = qEnvironmentVariable("XL314_TEST_PG");
  if (server.isEmpty()) GTEST_SKIP() << "PostgreSQL skipped: XL314_TEST_PG is not set";
  QString error;
  const auto db =
      SqlConnection::open(server + QStringLiteral("?application_name=o%27neil%5C%20report&connect_timeout=3"), &error);
  ASSERT_TRUE(db) << error.toStdString();
  EXPECT_FALSE(db->target().contains(u"neil"));
  const auto row = db->selectRow(QStringLiteral("SELECT current_setting('application_name')"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at(0).toString(), QStringLiteral("o'neil\\ report"));
}

}  // namespace
}  // namespace xl
