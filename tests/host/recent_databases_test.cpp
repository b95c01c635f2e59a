#include "host/recent_databases.h"

#include "host/settings_file.h"
#include "host/settings_keys.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace xl {
namespace {

QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(RecentDatabases, NewestFirstOnceEachAndNoMoreThanTheListHolds) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("config/xl314/xl314.ini"));
  QString error;
  EXPECT_EQ(readRecentDatabases(file, &error), QStringList());

  QStringList expected;
  for (int i = 1; i <= kRecentDatabaseCount + 2; ++i) {
    const QString database = QStringLiteral("/srv/站点 %1, \"a\".sqlite").arg(i);
    ASSERT_TRUE(rememberRecentDatabase(file, database, &error)) << error.toStdString();
    expected.prepend(database);
  }
  expected = expected.mid(0, kRecentDatabaseCount);
  EXPECT_EQ(readRecentDatabases(file, &error), expected);

  // One opened again moves to the head, not in twice.
  ASSERT_TRUE(rememberRecentDatabase(file, expected[3], &error)) << error.toStdString();
  EXPECT_EQ(readRecentDatabases(file, &error),
            (QStringList{expected[3], expected[0], expected[1], expected[2], expected[4]}));
}

TEST(RecentDatabases, TheUsersOtherLinesStayAsTheyWere) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("xl314.ini"));
  const QByteArray hand = "; my station\n[host]\nstation=07  ; ours\n\n[gui]\nrecent_1=\"/old.sqlite\"\n";
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(hand);
  }
  QString error;
  ASSERT_TRUE(rememberRecentDatabase(file, QStringLiteral("postgresql://db/dealer"), &error)) << error.toStdString();
  EXPECT_EQ(bytesOf(file),
            "; my station\n[host]\nstation=07  ; ours\n\n[gui]\nrecent_1=\"postgresql://db/dealer\"\n"
            "recent_2=\"/old.sqlite\"\n");
  const auto entries = readSettingsFile(file, isSettingsKey, &error);
  ASSERT_TRUE(entries) << error.toStdString();
  EXPECT_EQ(entries->size(), 3u);
}

// A file the strict reader refuses is not rewritten: the user's fault stays
// for them to see, not half-mended by the window.
TEST(RecentDatabases, AFaultyFileIsLeftAlone) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("xl314.ini"));
  const QByteArray faulty = "[host]\nstation=07\nstation=08\n";
  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(faulty);
  }
  QString error;
  EXPECT_FALSE(rememberRecentDatabase(file, QStringLiteral("/a.sqlite"), &error));
  EXPECT_TRUE(error.contains(u"第 3 行")) << error.toStdString();
  EXPECT_EQ(bytesOf(file), faulty);
  EXPECT_FALSE(readRecentDatabases(file, &error));
}

}  // namespace
}  // namespace xl
