/*
 * Feeds small files to the strict settings reader and checks either the entries it returns or the
 * message with which it refuses. The fixture writes the bytes to a temporary file and reads them
 * back with knownKey deciding which groups and keys are allowed. Further tests send quoted values
 * through the reader and check how control characters are made visible.
 */
#include "host/settings_file.h"
#include "platform/visible_text.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace xl {
namespace {

bool knownKey(const QString& group, const QString& key) {
  return group == u"host" && (key.isEmpty() || key == u"station" || key == u"title");
}

class SettingsFileTest : public ::testing::Test {
protected:
  Result<std::vector<SettingsEntry>> read(const QByteArray& bytes) {
    // Kept in a member because the fault messages must begin with this path.
    path_ = dir_.filePath(QStringLiteral("xl314.ini"));
    QFile file(path_);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
    // Closing flushes the buffered bytes; the reader opens the file anew by its path.
    file.close();
    return readSettingsFile(path_, knownKey);
  }

  QTemporaryDir dir_;
  QString path_;
};

TEST_F(SettingsFileTest, ValuesAreUnquotedAndStripOfComments) {
  const auto entries = read(
      "\xEF\xBB\xBF; written by hand\r\n# another comment\n\n[host]\r\nstation = 07 ; the station\n"
      "title=\"经销商, \\\"测试\\\" C:\\\\holvex\" ; quoted\n");
  ASSERT_TRUE(succeeded(entries));
  ASSERT_EQ(entries->size(), 2u);
  EXPECT_EQ((*entries)[0].key, u"station");
  EXPECT_EQ((*entries)[0].value, u"07");
  EXPECT_EQ((*entries)[0].line, 5);
  EXPECT_EQ((*entries)[1].value, u"经销商, \"测试\" C:\\holvex");
  EXPECT_EQ((*entries)[1].group, u"host");
}

// Each fault names the file and its line, and quotes nothing raw that a
// terminal would act on.
TEST_F(SettingsFileTest, FaultsAreRefusedNamingFileAndLine) {
  struct Case {
    QByteArray bytes;
    int line;
    const char* says;
  };
  // The input is given as bytes so that invalid UTF-8 and control characters reach the reader
  // unchanged. An escape byte in a key must come out as the visible text \x1b.
  const Case cases[] = {
      {"[host]\nstation=07\nstation=08\n", 3, "设置项 station 重复"},
      {"[host]\nstation\n", 2, "不是 键=值 的写法：station"},
      {"[host]\n=07\n", 2, "不是 键=值 的写法"},
      {"[host]\n// a comment\n", 2, "不是 键=值 的写法：// a comment"},
      {"[host\nstation=07\n", 1, "组的写法有误：[host"},
      {"[host] station=07\n", 1, "组的写法有误"},
      {"[General]\n", 1, "未知的组 [General]"},
      {"station=07\n", 1, "不在任何组中"},
      {"[host]\nstatoin=07\n", 2, "未知的设置项 statoin"},
      {"[host]\ntitle=a, b\n", 2, "含逗号，须加引号"},
      {"[host]\ntitle=\"open\n", 2, "引号没有结束"},
      {"[host]\ntitle=\"a\" b\n", 2, "引号后多余的文字 \"b\""},
      {"[host]\ntitle=\xC3\x28\n", 2, "不是有效的 UTF-8 文字"},
      {"[host]\nsta\x1b[2Jtion=07\n", 2, "未知的设置项 sta\\x1b[2Jtion"},
      {"[host]\ntitle=\"x\"\x07\n", 2, "引号后多余的文字 \"\\x07\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes.toStdString());
    const Result<std::vector<SettingsEntry>> entries = read(c.bytes);
    ASSERT_FALSE(entries);
    const QString& error = entries.message();
    EXPECT_TRUE(error.startsWith(QStringLiteral("设置文件 %1 第 %2 行：").arg(path_).arg(c.line)))
        << error.toStdString();
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.says))) << error.toStdString();
    // Also rules out line breaks, so each message stays on one line.
    for (const QChar ch : error) EXPECT_GE(ch.unicode(), 0x20) << error.toStdString();
  }
}

TEST_F(SettingsFileTest, QuotedValueReadsBackAsWritten) {
  // Covers characters with a meaning in the file (equals sign, comma, semicolon, quote, backslash)
  // and the empty value, which must still yield an entry.
  for (const QString& value : {QStringLiteral("postgresql://db/dealer?sslmode=require"),
                               QStringLiteral("C:\\站点\\a, b; \"c\".sqlite"), QString()}) {
    const auto entries = read(("[host]\ntitle=" + quotedSettingsValue(value) + '\n').toUtf8());
    ASSERT_TRUE(succeeded(entries));
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].value, value);
  }
}

TEST(ControlCharacters, AreEscapedAndOtherTextKept) {
  // The literal is split after \x07 because the following b would otherwise be read as another hex
  // digit. The tab is kept, while the line feed and U+0085 are escaped.
  EXPECT_EQ(visibleText(QStringLiteral("a\x07"
                                       "b\tc\x7f服务站\u0085\n")),
            u"a\\x07b\tc\\x7f服务站\\x85\\x0a");
}

}  // namespace
}  // namespace xl
