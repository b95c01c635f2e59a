#include "app/command_export.h"
#include "model/demo_data.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace xl {
namespace {

TEST(ExportCommand, RefusesBadUsage) {
  const QStringList cases[] = {
      {"xl314", "export", "--period", "2003-05", "--out", "x.pdf"},
      {"xl314", "export", "--period", "2003-05", "--format", "doc", "--out", "x.doc"},
      {"xl314", "export", "--period", "2003-05", "--format", "pdf"},
      {"xl314", "export", "--format", "csv", "--out", "x.csv"},
  };
  for (const QStringList& arguments : cases) EXPECT_EQ(runExport(arguments), 2) << arguments.join(u' ').toStdString();
}

// The demo station's stored April on an SQLite file: the command writes the
// file, or fails with 1 and leaves nothing where it cannot write. (The
// export reads the window's forms; the database tests of the export run on
// both databases.)
TEST(ExportCommand, WritesTheFileOrFailsLeavingNothing) {
  QTemporaryDir dir;
  const QString database = dir.filePath(QStringLiteral("demo.sqlite"));
  {
    QString error;
    auto db = SqlConnection::open(database, &error);
    ASSERT_TRUE(db) << error.toStdString();
    DemoDataOptions options;
    options.orders = 100;
    options.year = 2003;
    options.month = 5;
    ASSERT_TRUE(createDemoDatabase(*db, options, &error)) << error.toStdString();
  }
  const auto run = [&](const QString& out) {
    return runExport({"xl314", "export", "--db", database, "--year", "2003", "--month", "05", "--period", "2003-04",
                      "--format", "csv", "--out", out});
  };
  const QString written = dir.filePath(QStringLiteral("april.csv"));
  EXPECT_EQ(run(written), 0);
  EXPECT_TRUE(QFile::exists(written));
  const QString unwritable = dir.filePath(QStringLiteral("missing/april.csv"));
  EXPECT_EQ(run(unwritable), 1);
  EXPECT_FALSE(QFile::exists(unwritable));
}

}  // namespace
}  // namespace xl
