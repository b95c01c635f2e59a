/*
 * Checks the list of recently opened databases both through its reader and as raw bytes in the
 * settings file. Remembering a database rewrites that file, so the tests also cover what must
 * survive: other groups, comments and spacing, and the whole file when it cannot be parsed.
 */
#include "host/recent_databases.h"

#include "host/settings_file.h"
#include "host/settings_keys.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace xl {
namespace {

// An unreadable file gives an empty array, which differs from the contents expected here.
QByteArray bytesOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The list in `file`, the test failed where it cannot be read.
QStringList listIn(const QString& file) {
  const Result<QStringList> list = readRecentDatabases(file);
  EXPECT_TRUE(succeeded(list));
  return list.value_or(QStringList());
}

TEST(RecentDatabases, NewestFirstOnceEachAndNoMoreThanTheListHolds) {
  QTemporaryDir dir;
  // The folders config/xl314 do not exist yet: reading gives an empty list, and the first
  // remembered database has to create them.
  const QString file = dir.filePath(QStringLiteral("config/xl314/xl314.ini"));
  EXPECT_EQ(listIn(file), QStringList());

  QStringList expected;
  for (int i = 1; i <= kRecentDatabaseCount + 2; ++i) {
    // Spaces, a comma and quotes in the name make the list depend on correct quoting in the file.
    const QString database = QStringLiteral("/srv/站点 %1, \"a\".sqlite").arg(i);
    ASSERT_TRUE(succeeded(rememberRecentDatabase(file, database)));
    expected.prepend(database);
  }
  // The loop stores two more than fit. With room for five, 1 to 7 are stored and 7, 6, 5, 4, 3
  // remain.
  expected = expected.mid(0, kRecentDatabaseCount);
  EXPECT_EQ(listIn(file), expected);

  // One opened again moves to the head, not in twice.
  ASSERT_TRUE(succeeded(rememberRecentDatabase(file, expected[3])));
  // Reopening 4 gives 4, 7, 6, 5, 3: the entries ahead of it move down one and the last keeps its
  // place.
  EXPECT_EQ(listIn(file), (QStringList{expected[3], expected[0], expected[1], expected[2], expected[4]}));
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
  ASSERT_TRUE(succeeded(rememberRecentDatabase(file, QStringLiteral("postgresql://db/dealer"))));
  // The old recent_1 becomes recent_2, while the lines above stay the same byte for byte.
  EXPECT_EQ(bytesOf(file),
            "; my station\n[host]\nstation=07  ; ours\n\n[gui]\nrecent_1=\"postgresql://db/dealer\"\n"
            "recent_2=\"/old.sqlite\"\n");
  const auto entries = readSettingsFile(file, isSettingsKey);
  ASSERT_TRUE(succeeded(entries));
  // One station and two recent entries; comments and group headers are not entries.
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
  const Status kept = rememberRecentDatabase(file, QStringLiteral("/a.sqlite"));
  ASSERT_FALSE(kept);
  EXPECT_TRUE(kept.message().contains(u"第 3 行")) << kept.message().toStdString();
  EXPECT_EQ(bytesOf(file), faulty);
  // Reading fails as well, so a faulty file is not mistaken for an empty list.
  EXPECT_FALSE(readRecentDatabases(file));
}

}  // namespace
}  // namespace xl
