#include "app/headless_upload.h"
#include "support/upload_window_fixture.h"

#include <QDir>
#include <QFile>

namespace xl {
namespace {

// xl314 upload for the station "01", whose current period is May 2003; April
// and May are stored.
class HeadlessUpload : public testing::UploadWindowTest {
protected:
  void SetUp() override {
    UploadWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 1}});
    insertRecord("2003", "04", {{"nadsb", "4.0"}});
    insertRecord("2003", "05", {{"nadsb", "6.0"}});
  }
};

TEST_P(HeadlessUpload, WritesTheStoredRecordOfThePeriodOrSaysWhyNot) {
  const QString plainFile = folder.filePath(QStringLiteral("plain-file"));
  QFile file(plainFile);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  const QString uploads = host.uploadDir;
  struct Case {
    const char* year;
    const char* month;
    QString uploadDir;
    QString written;       // the path returned, "" for none
    QStringList messages;  // parts of the messages, in order
  };
  const QString nothing = QStringLiteral("无可上载内容！");
  const Case cases[] = {
      {"2003", "4", uploads, uploadPath(QStringLiteral("01_200304.txt")), {QStringLiteral("已生成上载文件：")}},
      {"2003",
       "05",
       uploads,
       uploadPath(QStringLiteral("01_200305.txt")),
       {QStringLiteral("重新生成月报吗? [是/否] 否"), QStringLiteral("已生成上载文件：")}},
      {"2003", "03", uploads, QString(), {QStringLiteral("尚未生成月报！"), nothing}},
      {"2004", "01", uploads, QString(), {QStringLiteral("年份信息不正确!"), nothing}},
      {"2003",
       "04",
       plainFile,
       QString(),
       {QStringLiteral("无法生成上载文件 ") + plainFile + QStringLiteral("/01_200304.txt")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.year) + "-" + c.month);
    host.uploadDir = c.uploadDir;
    QString messages;
    QTextStream stream(&messages);
    // Asked for a generation, it still only uploads what is stored; told
    // verbosely, every question and message shows.
    ReportRequest request{QString::fromLatin1(c.year), QString::fromLatin1(c.month), true};
    request.verbosity = ConsoleVerbosity::Verbose;
    const Result<QString> result = uploadHeadless(host, db(), request, stream);
    const QString written = result ? *result : QString();
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(result.has_value(), !c.written.isEmpty());
    const QStringList lines = messages.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), c.messages.size()) << messages.toStdString();
    for (qsizetype i = 0; i < lines.size(); ++i)
      EXPECT_TRUE(lines[i].contains(c.messages[i])) << lines[i].toStdString();
    if (!written.isEmpty()) {
      EXPECT_TRUE(QFileInfo(written).isFile());
    }
  }

  // By default a written file says nothing beyond its path; a refusal is told.
  host.uploadDir = uploads;
  for (const auto& [month, told] : {std::pair{"05", QString()}, std::pair{"03", nothing + u'\n'}}) {
    QString messages;
    QTextStream stream(&messages);
    const Result<QString> written =
        uploadHeadless(host, db(), ReportRequest{QStringLiteral("2003"), QString::fromLatin1(month)}, stream);
    EXPECT_EQ(written.has_value(), told.isEmpty()) << month;
    EXPECT_TRUE(told.isEmpty() ? messages.isEmpty() : messages.endsWith(told)) << month << messages.toStdString();
  }
}

XL314_DATABASE_TEST_SUITE(HeadlessUpload);

}  // namespace
}  // namespace xl
