/*
 * Checks writeUploadFile directly on a PageForm with one row, without a window or a database. The
 * fixture fills the key columns and one amount, and the tests then vary the folder, the keys, the
 * report type or the moment of failure. Results are judged from outside: the returned path or
 * message, the content read back, and a full listing of the folder, hidden files included. That
 * listing is what reveals a temporary file left behind, so a test that adds files of its own has
 * to count them in.
 */
#include "upload/upload_writer.h"
#include "forms/page_form.h"
#include "support/upload_file_reader.h"
#include "window/d_xl314_009.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace xl {
namespace {

// The writer on a record form of its own, without a database: station "01",
// May 2003, labour income C 1234.5, into a fresh temporary folder.
class UploadWriterTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(temporary.isValid());
    // The definition comes first because it gives the form its columns, and the row second because
    // setItem addresses row 1.
    record.setDefinition(d_xl314_009());
    record.insertRow();
    setKeys("01", "2003", "05");
    record.setItem(1, QStringLiteral("ngssrc"), Value(QStringLiteral("1234.5")));
  }

  void setKeys(const QString& station, const QString& year, const QString& month) {
    record.setItem(1, QStringLiteral("cgsh"), station);
    record.setItem(1, QStringLiteral("cnf"), year);
    record.setItem(1, QStringLiteral("cyf"), month);
  }
  QString folder() const { return temporary.path(); }
  QString target() const { return QDir(folder()).filePath(QStringLiteral("01_200305.txt")); }
  // Everything in `directory`, temporary files included.
  static QStringList entries(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  }
  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // A file that cannot be opened reads as empty, so a missing file and an empty one look alike
  // here. The comparisons below are with non-empty text, which keeps the two from being confused
  // with success.
  static QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  QTemporaryDir temporary;
  PageForm record;
};

TEST_F(UploadWriterTest, CreatesTheFolderAndReplacesAnEarlierFileOnlyByACompleteOne) {
  // Neither a nor a/holvex exists yet, so the first call has to create both levels. The second
  // call meets its own earlier file at the same path and must still succeed. Amounts come out with
  // two decimals, 1234.5 as 1234.50 and -7 as -7.00, and the single entry at the end shows that
  // nothing stays beside the target.
  const QString nested = QDir(folder()).filePath(QStringLiteral("a/holvex"));
  Result<QString> result = writeUploadFile(nested, record, 0);
  const QString path = QDir(nested).filePath(QStringLiteral("01_200305.txt"));
  ASSERT_TRUE(result) << result.message().toStdString();
  EXPECT_EQ(*result, path);
  EXPECT_EQ(uploadWrittenMessage(*result), QStringLiteral("已生成上载文件：") + QDir::toNativeSeparators(path));
  std::optional<testing::UploadFileContent> file = testing::readUploadFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->fields.value(75), QStringLiteral("1234.50"));  // ngssrc, position 76

  record.setItem(1, QStringLiteral("ngssrc"), Value(QStringLiteral("-7")));
  result = writeUploadFile(nested, record, 0);
  ASSERT_TRUE(result) << result.message().toStdString();
  EXPECT_EQ(*result, path);
  file = testing::readUploadFile(path);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->fields.value(75), QStringLiteral("-7.00"));
  EXPECT_EQ(entries(nested), QStringList{QStringLiteral("01_200305.txt")});
}

// A failure leaves an earlier file as it was, no temporary file behind, and
// a message that names the path and the reason. Tests run as root, whom
// permission bits do not stop, so the folders fail for other reasons.
TEST_F(UploadWriterTest, FailureKeepsTheEarlierFileAndNamesPathAndReason) {
  const QString aFile = QDir(folder()).filePath(QStringLiteral("plain-file"));
  writeFile(aFile, "not a folder");
  struct Case {
    const char* name;
    QString directory;
    // Runs when the new content is written but does not yet have its final name; returning false
    // stops the writer there. The empty function of the first two cases means no interruption.
    std::function<bool()> beforeRename;
    QString reason;  // a part of the message after the path
  };
  const Case cases[] = {
      {"the folder is a file", aFile, {}, QDir::toNativeSeparators(aFile) + QStringLiteral(" 不是目录")},
      {"the folder lies under a file",
       aFile + QStringLiteral("/holvex"),
       {},
       QStringLiteral("无法创建目录 ") + QDir::toNativeSeparators(aFile + QStringLiteral("/holvex"))},
      {"a failure between writing and renaming", folder(), [] { return false; }, QStringLiteral("写入后、改名前中断")},
  };
  // Lies in folder(), which is the upload directory of the third case only. In the first two it
  // shows that a refused directory leaves its surroundings alone.
  writeFile(target(), "earlier upload");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Result<QString> result = writeUploadFile(c.directory, record, 0, c.beforeRename);
    ASSERT_FALSE(result);
    // Built from the directory of the case, since target() names a file in folder() and the first
    // two cases aim elsewhere, the first at 01_200305.txt below plain-file.
    const QString path = QDir(c.directory).absoluteFilePath(QStringLiteral("01_200305.txt"));
    EXPECT_TRUE(
        result.message().startsWith(QStringLiteral("无法生成上载文件 %1：").arg(QDir::toNativeSeparators(path))))
        << result.message().toStdString();
    EXPECT_TRUE(result.message().contains(c.reason)) << result.message().toStdString();
    EXPECT_EQ(contentOf(target()), QByteArray("earlier upload"));
    EXPECT_EQ(entries(folder()), (QStringList{QStringLiteral("01_200305.txt"), QStringLiteral("plain-file")}));
    EXPECT_EQ(contentOf(aFile), QByteArray("not a folder"));
  }
}

// Where nobody may create a file, root included, and where the rename is
// refused because the file's name is taken by a folder.
TEST_F(UploadWriterTest, RefusedCreationOrRenameLeavesNoTemporaryFile) {
  const Result<QString> readOnly = writeUploadFile(QStringLiteral("/proc"), record, 0);
  ASSERT_FALSE(readOnly);
  EXPECT_TRUE(readOnly.message().startsWith(QStringLiteral("无法生成上载文件 /proc/01_200305.txt：")))
      << readOnly.message().toStdString();
  // A message longer than its prefix proves that some reason follows; the wording of the reason is
  // left open.
  EXPECT_GT(readOnly.message().size(), QStringLiteral("无法生成上载文件 /proc/01_200305.txt：").size());

  // The folder around it is writable, so the writer gets as far as the rename, where a file cannot
  // take the place of a directory.
  ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("01_200305.txt")));
  const Result<QString> taken = writeUploadFile(folder(), record, 0);
  ASSERT_FALSE(taken);
  EXPECT_TRUE(taken.message().startsWith(QStringLiteral("无法生成上载文件 ") + QDir::toNativeSeparators(target())))
      << taken.message().toStdString();
  EXPECT_EQ(entries(folder()), QStringList{QStringLiteral("01_200305.txt")});
  EXPECT_TRUE(QFileInfo(target()).isDir());
}

// A record whose keys cannot make a file name, or a report type that is
// none, writes nothing, creates no folder, and says why.
TEST_F(UploadWriterTest, RefusesKeysThatCannotStandInAFileName) {
  struct Case {
    QString station, year, month;
    int reportType;
    QString reason;
  };
  const QString badStation = QStringLiteral("不能用作上载文件名");
  const Case cases[] = {
      {QStringLiteral(".."), QStringLiteral("2003"), QStringLiteral("05"), 0, badStation},
      {QStringLiteral("a/"), QStringLiteral("2003"), QStringLiteral("05"), 0, badStation},
      {QStringLiteral("a\\"), QStringLiteral("2003"), QStringLiteral("05"), 0, badStation},
      {QStringLiteral("a:"), QStringLiteral("2003"), QStringLiteral("05"), 0, badStation},
      {QStringLiteral("0 "), QStringLiteral("2003"), QStringLiteral("05"), 0, badStation},
      {QStringLiteral("0\n"), QStringLiteral("2003"), QStringLiteral("05"), 0, QStringLiteral("站号“0\\u{a}”")},
      {QStringLiteral("站1"), QStringLiteral("2003"), QStringLiteral("05"), 0, QStringLiteral("站号“\\u{7ad9}1”")},
      {QString(), QStringLiteral("2003"), QStringLiteral("05"), 0, badStation},
      {QStringLiteral("01"), QStringLiteral("03"), QStringLiteral("05"), 0, QStringLiteral("月报年份“03”无效")},
      {QStringLiteral("01"), QStringLiteral("2003"), QStringLiteral("5"), 0, QStringLiteral("月报月份“5”无效")},
      {QStringLiteral("01"), QStringLiteral("2003"), QStringLiteral("13"), 0, QStringLiteral("月报月份“13”无效")},
      {QStringLiteral("01"), QStringLiteral("2003"), QStringLiteral("05"), 2, QStringLiteral("月报类型 2 无效")},
      {QStringLiteral("01"), QStringLiteral("2003"), QStringLiteral("05"), -1, QStringLiteral("月报类型 -1 无效")},
  };
  // Does not exist, and folder() must still be empty after each case, so the keys have to be
  // checked before the directory is created. The message names this directory and not a file, as
  // no file name could be formed.
  const QString target = QDir(folder()).filePath(QStringLiteral("holvex"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.station.toStdString() + "/" + c.year.toStdString() + "/" + c.month.toStdString());
    setKeys(c.station, c.year, c.month);
    const Result<QString> result = writeUploadFile(target, record, c.reportType);
    ASSERT_FALSE(result);
    EXPECT_TRUE(result.message().startsWith(
        QStringLiteral("无法在目录 %1 中生成上载文件：").arg(QDir::toNativeSeparators(target))))
        << result.message().toStdString();
    EXPECT_TRUE(result.message().contains(c.reason)) << result.message().toStdString();
    EXPECT_TRUE(entries(folder()).isEmpty());
  }
  // Has its columns but no row, so there are no keys to read and the missing record itself is the
  // reason given.
  PageForm empty;
  empty.setDefinition(d_xl314_009());
  EXPECT_TRUE(writeUploadFile(target, empty, 0).message().endsWith(QStringLiteral("：没有月报记录")));
  EXPECT_TRUE(entries(folder()).isEmpty());
}

}  // namespace
}  // namespace xl
