#include "platform/sql_error_text.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

// Each fault of the database has its own words, before the database's own
// text; any other failure keeps the database's text alone.
TEST(SqlErrorText, NamesEachFaultInItsOwnWords) {
  struct Case {
    const char* databaseText;
    const char* code;  // SQLite's result code or PostgreSQL's SQLSTATE
    const char* words;
  };
  const Case cases[] = {
      {"database is locked", "5", "数据库被其他程序锁定"},
      {"canceling statement due to lock timeout", "55P03", "数据库被其他程序锁定"},
      {"attempt to write a readonly database", "8", "数据库只读，不能写入"},
      {"cannot execute UPDATE in a read-only transaction", "25006", "数据库只读，不能写入"},
      {"disk I/O error", "10", "读写数据库时发生磁盘 I/O 错误"},
      {"database disk image is malformed", "11", "数据库文件已损坏"},
      {"file is not a database", "26", "不是有效的数据库文件"},
      {"terminating connection due to administrator command", "57P01", "与数据库的连接已断开"},
      {"server closed the connection unexpectedly", "", "与数据库的连接已断开"},
      {"could not connect", "08006", "与数据库的连接已断开"},
      {"no such table: dxl013", "1", ""},
  };
  for (const Case& c : cases) {
    const QString text = QString::fromUtf8(c.databaseText);
    const QSqlError error(QString(), text, QSqlError::StatementError, QString::fromLatin1(c.code));
    const QString expected = *c.words ? QStringLiteral("%1（%2）").arg(QString::fromUtf8(c.words), text) : text;
    EXPECT_EQ(sqlErrorText(error), expected) << c.databaseText;
  }
}

}  // namespace
}  // namespace xl
