/*
 * Turns a failed database call into a message by testing the error's text and native code against
 * a fixed table of faults, in table order. The first entry that matches puts its words before the
 * database's text; with no match the trimmed text is returned alone.
 */
#include "platform/sql_error_text.h"

#include <QStringList>

namespace xl {

namespace {

// One hit in any of the three lists is enough, and an empty list matches nothing, but an empty
// string inside a text list would match every error.
struct Fault {
  const char* words;          // in the user's terms
  QStringList sqliteTexts;    // SQLite's fixed English messages
  QStringList sqlStates;      // PostgreSQL SQLSTATE codes or classes
  QStringList postgresTexts;  // libpq's messages of a lost connection
};

const std::vector<Fault>& faults() {
  static const std::vector<Fault> list{
      {"数据库被其他程序锁定",
       {QStringLiteral("database is locked"), QStringLiteral("database table is locked")},
       {QStringLiteral("55P03"), QStringLiteral("40P01")},
       {}},
      {"数据库只读，不能写入", {QStringLiteral("readonly database")}, {QStringLiteral("25006")}, {}},
      {"读写数据库时发生磁盘 I/O 错误", {QStringLiteral("disk I/O error")}, {QStringLiteral("58030")}, {}},
      {"数据库文件已损坏", {QStringLiteral("database disk image is malformed")}, {QStringLiteral("XX001")}, {}},
      {"不是有效的数据库文件", {QStringLiteral("file is not a database")}, {}, {}},
      {"与数据库的连接已断开",
       {},
       {QStringLiteral("08"), QStringLiteral("57P01"), QStringLiteral("57P02"), QStringLiteral("57P03")},
       {QStringLiteral("server closed the connection"), QStringLiteral("no connection to the server"),
        QStringLiteral("terminating connection"), QStringLiteral("connection to server"),
        QStringLiteral("could not receive data from server"), QStringLiteral("could not send data to server")}},
  };
  return list;
}

// The code "08006" starts with "08" and so counts as a lost connection, while a code of any length
// but five is not compared at all.
bool matches(const Fault& fault, const QString& text, const QString& code) {
  for (const QString& t : fault.sqliteTexts)
    if (text.contains(t, Qt::CaseInsensitive)) return true;
  for (const QString& t : fault.postgresTexts)
    if (text.contains(t, Qt::CaseInsensitive)) return true;
  // A PostgreSQL SQLSTATE has five characters; a two-character entry names its class.
  if (code.size() == 5)
    for (const QString& s : fault.sqlStates)
      if (code.startsWith(s)) return true;
  return false;
}

}  // namespace

QString sqlErrorText(const QSqlError& error) {
  QString text = error.text().trimmed();
  const QString code = error.nativeErrorCode();
  // Both values go into one arg() call, so a "%1" inside the database's text is left as it stands.
  for (const Fault& fault : faults())
    if (matches(fault, text, code)) return QStringLiteral("%1（%2）").arg(QString::fromUtf8(fault.words), text);
  return text;
}

}  // namespace xl
