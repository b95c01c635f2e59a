#include "app/command_export.h"
#include "demo/demo_data.h"
#include "support/result_assertions.h"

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
// file, or fails with 1 and leaves nothing where it cannot write; what the
// review finds closes the file. (The
// export reads the window's forms; the database tests of the export run on
// both databases.)
TEST(ExportCommand, WritesTheFileOrFailsLeavingNothing) {
  QTemporaryDir dir;
  const QString database = dir.filePath(QStringLiteral("demo.sqlite"));
  {
    QString error;
    auto opened = SqlConnection::open(database);
    ASSERT_TRUE(opened) << opened.message().toStdString();
    const std::unique_ptr<SqlConnection> db = std::move(*opened);
    DemoDataOptions options;
    options.orders = 100;
    options.year = 2003;
    options.month = 5;
    options.historyYears = 2;  // the stored months the review measures against
    ASSERT_TRUE(succeeded(createDemoDatabase(*db, options)));
  }
  const auto run = [&](const QString& out) {
    return runExport({"xl314", "export", "--db", database, "--year", "2003", "--month", "05", "--period", "2003-04",
                      "--format", "csv", "--out", out});
  };
  const auto text = [](const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
  };
  const QString written = dir.filePath(QStringLiteral("april.csv"));
  EXPECT_EQ(run(written), 0);
  EXPECT_FALSE(text(written).contains(QStringLiteral("\r\n待核对\r\n"))) << "an ordinary month has nothing to check";
  // May generated with its hours mistyped tenfold: the file closes with
  // what the review finds against the station's stored months.
  const QString mistyped = dir.filePath(QStringLiteral("mistyped.csv"));
  EXPECT_EQ(runExport({"xl314", "export", "--db", database, "--year", "2003", "--month", "05", "--period", "2003-05",
                       "--generate", "--set", "nscxcby=2895", "--format", "csv", "--out", mistyped}),
            0);
  const QString flagged = text(mistyped);
  const qsizetype section = flagged.indexOf(QStringLiteral("\r\n\r\n待核对\r\n项目,本月,原因\r\n"));
  ASSERT_GE(section, 0) << flagged.right(600).toStdString();
  EXPECT_TRUE(flagged.indexOf(QStringLiteral("\r\n15.1.1 保养工时（月小时）,2 895.0,过去 "), section) > section)
      << flagged.mid(section).toStdString();
  const QString unwritable = dir.filePath(QStringLiteral("missing/april.csv"));
  EXPECT_EQ(run(unwritable), 1);
  EXPECT_FALSE(QFile::exists(unwritable));
}

}  // namespace
}  // namespace xl
