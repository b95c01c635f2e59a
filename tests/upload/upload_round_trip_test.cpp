#include "host/scripted_host.h"
#include "model/report_tables.h"
#include "support/upload_file_reader.h"
#include "support/upload_window_fixture.h"
#include "upload/upload_writer.h"

#include <QDir>

namespace xl {
namespace {

// A scripted host whose f_szyb runs the real upload writer.
class WritingHost : public ScriptedHost {
public:
  int f_szyb(const QString& directory, const PageForm& record, int reportType) override {
    ScriptedHost::f_szyb(directory, record, reportType);
    return runUploadWriter(writer_, *this, directory, record, reportType);
  }

private:
  UploadWriter writer_ = uploadWriter(QStringLiteral("提示"));
};

// Every column of the record after the key: whole and fractional, negative
// every fourth, NULL every sixth, at the column's scale, some above a
// thousand (no group separators may appear).
testing::Columns everyColumn() {
  testing::Columns columns;
  const auto& all = monthlyRecordTable().columns;
  for (size_t i = 3; i < all.size(); ++i) {
    if (i % 6 == 0) continue;
    const TableColumn& column = all[i];
    Decimal value = Decimal(static_cast<int>(i) * 100001) / Decimal(1000);
    if (i % 4 == 1) value = -value;
    columns.push_back({column.name, value.rounded(column.type == SqlType::Decimal ? column.scaleOrLength : 0)});
  }
  return columns;
}

class UploadRoundTrip : public testing::UploadWindowTest {
protected:
  void SetUp() override {
    UploadWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}});
    insertRecord("2003", "04", everyColumn());
  }
};

// What the window uploads reads back, field by field, as the stored record,
// with the repair counts of the station's own page-4 layout only.
TEST_P(UploadRoundTrip, FileReadsBackAsTheStoredRecordForBothReportTypes) {
  const QString path = uploadPath(QStringLiteral("01_200304.txt"));
  for (int reportType : {0, 1}) {
    SCOPED_TRACE(reportType);
    ASSERT_EQ(db().execute(QStringLiteral("UPDATE dxl022 SET lbs = ? WHERE cgsh = '01'"), {reportType}), 1);
    WritingHost writing;
    ReportWindow reportWindow(host, db(), writing);
    reportWindow.setCommands(testing::windowCommands());
    reportWindow.open();
    reportWindow.setSle1Text(QStringLiteral("2003"));
    reportWindow.setSle2Text(QStringLiteral("04"));
    reportWindow.cb_1_clicked();
    reportWindow.cb_2_clicked();

    EXPECT_EQ(writing.messages(),
              QStringList{QStringLiteral("已生成上载文件：%1").arg(QDir::toNativeSeparators(path))});
    const std::optional<testing::UploadFileContent> file = testing::readUploadFile(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->header, (QStringList{QStringLiteral("XL314-UPLOAD"), QStringLiteral("1"), QStringLiteral("01"),
                                         QStringLiteral("2003-04"), QString::number(reportType)}));
    testing::expectFieldsHoldStoredRecord(file->fields, db(), QStringLiteral("2003"), QStringLiteral("04"), reportType);
    EXPECT_EQ(QDir(host.uploadDir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("01_200304.txt")});
  }
}

XL314_DATABASE_TEST_SUITE(UploadRoundTrip);

}  // namespace
}  // namespace xl
