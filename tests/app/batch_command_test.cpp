/*
 * Runs the batch command on a database with twelve stations and checks its exit status, its
 * summary row for a station and what it leaves in the database and the folders. Each test calls
 * batch() and then reads summary and errors, which hold the result of that run. The first test
 * compares the batch with a report made alone for the same station; the others cover stations that
 * fail, a resumed run and a run that must not start.
 */
#include "app/batch_station_road.h"
#include "app/command_batch.h"
#include "app/command_demo_data.h"
#include "app/demo_group_fixture.h"
#include "app/headless_report.h"
#include "batch/batch_state.h"
#include "review/report_review.h"
#include "support/result_assertions.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// A group of twelve small stations, 01 to 12, in the test database, whose
// current period is June 2025.
class BatchCommand : public testing::DemoGroupTest {
protected:
  void SetUp() override {
    DemoGroupTest::SetUp();
    // A skip or fatal failure in the base class returns only from its own SetUp, so it has to be
    // tested again before the database is used.
    if (IsSkipped() || HasFatalFailure()) return;
    createGroup(12);
  }

  // The date lies in the group's current period, so a report made with these values covers the
  // same month as the batch; only the station differs between calls.
  HostValues hostOf(const QString& station) const {
    HostValues host = defaultHostValues(QDate(2025, 6, 15));
    host.gs_yhssgsh = station;
    host.uploadDir = uploads();
    return host;
  }
};

TEST_P(BatchCommand, EveryStationIsGeneratedSavedAndUploadedWithTheFiguresOfItsOwnReport) {
  ASSERT_EQ(batch({u"--generate"_s, u"--save"_s, u"--upload"_s, u"--jobs"_s, u"4"_s}), 0) << errors.toStdString();
  ASSERT_EQ(summary.size(), 12);
  for (int i = 1; i <= 12; ++i) {
    // Pads the number to two digits, so 3 becomes 03, the form of the summary's keys.
    const QString station = u"%1"_s.arg(i, 2, 10, QChar(u'0'));
    SCOPED_TRACE(station.toStdString());
    const QJsonObject row = summary.value(station);
    EXPECT_EQ(row[u"state"].toString(), u"uploaded"_s);
    // The group's report types alternate: station 01 has type 0, station 02 type 1, station 03
    // type 0 again.
    EXPECT_EQ(row[u"report_type"].toString(), QString::number((i - 1) % 2));
    EXPECT_TRUE(QFileInfo::exists(QDir(uploads()).filePath(station + u"_202506.txt"_s)));

    // The station's report alone, as xl314 report --station S --generate shows it.
    QString messages;
    QTextStream stream(&messages);
    // The window keeps a reference to its host values: they live as long.
    const HostValues host = hostOf(station);
    HeadlessReport alone(host, db(), ReportRequest{u"2025"_s, u"06"_s, true}, stream);
    ASSERT_EQ(alone.notices(), 0) << messages.toStdString();
    // Goes by the names that headlineFigures returns, so a figure added there must also appear in
    // the summary row.
    for (const HeadlineFigure& figure : headlineFigures(alone.window())) {
      // A key missing from the row reads as an empty text, which would equal an empty figure and
      // hide the gap.
      EXPECT_FALSE(figure.second.isEmpty()) << figure.first.toStdString();
      EXPECT_EQ(row[figure.first].toString(), figure.second) << figure.first.toStdString();
    }
    // The figures left to check, as the window's review lists them.
    const Result<ReviewResult> review = reviewReport(alone.window(), QDate::currentDate());
    ASSERT_TRUE(succeeded(review));
    EXPECT_EQ(row[u"review_flags"_s].toString(), QString::number(review->flags.size()));
  }
  // Stations of different sizes have different figures.
  EXPECT_NE(summary.value(u"01"_s)[u"labour_income"], summary.value(u"03"_s)[u"labour_income"]);
  EXPECT_TRUE(QFileInfo::exists(folder.filePath(u"batch-202506.log"_s)));
}

TEST_P(BatchCommand, OneStationsFailureIsItsOwnAndTheOthersGoOn) {
  // Station 03 gets a value its field refuses; station 05 lacks the month's
  // record, so its save fails at the profile copy.
  const QString corrections = folder.filePath(u"corrections.csv"_s);
  QFile file(corrections);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The row of station 04 shows that a refused value in the same file does not stop a valid one.
  file.write("station,column,value\n03,nscxcby,abc\n04,nscxcby,12.5\n");
  file.close();
  // Expecting one deleted row proves that the record was there, so the failure below comes from
  // its removal.
  ASSERT_EQ(db().execute(u"DELETE FROM dxl023 WHERE cgsh = '05' AND cnf = '2025' AND cyf = '06'"_s), 1);

  // Ten of the twelve stations are saved, yet the run as a whole returns 1.
  EXPECT_EQ(batch({u"--generate"_s, u"--save"_s, u"--set-from"_s, corrections, u"--jobs"_s, u"3"_s}), 1);
  ASSERT_EQ(summary.size(), 12);
  EXPECT_EQ(summary.value(u"03"_s)[u"state"].toString(), u"refused"_s);
  EXPECT_TRUE(summary.value(u"03"_s)[u"reason"].toString().contains(u"nscxcby"_s));
  EXPECT_EQ(summary.value(u"05"_s)[u"state"].toString(), u"failed"_s);
  for (const QString& station : summary.keys()) {
    if (station != u"03"_s && station != u"05"_s) {
      EXPECT_EQ(summary.value(station)[u"state"].toString(), u"generated+saved"_s) << station.toStdString();
    }
  }

  // The correction of station 04 was typed and saved.
  const auto stored = db().selectRow(u"SELECT nscxcby FROM dxl023 WHERE cgsh = '04' AND cnf = '2025' AND cyf = '06'"_s);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->at(0).toString(), u"12.5"_s);
}

TEST_P(BatchCommand, ResumeSkipsWhatAnEarlierRunFinished) {
  ASSERT_EQ(batch({u"--generate"_s, u"--save"_s, u"--stations"_s, u"01,02,03"_s}), 0) << errors.toStdString();
  // Without --stations the run covers all twelve: 01 to 03 are skipped and the other nine are
  // generated.
  ASSERT_EQ(batch({u"--generate"_s, u"--save"_s, u"--resume"_s, u"--jobs"_s, u"2"_s}), 0) << errors.toStdString();
  for (const QString& station : summary.keys())
    EXPECT_EQ(summary.value(station)[u"state"].toString(),
              station <= u"03"_s ? u"finished earlier"_s : u"generated+saved"_s)
        << station.toStdString();
  // Saved is not uploaded: with --upload every station runs again.
  ASSERT_EQ(batch({u"--generate"_s, u"--save"_s, u"--upload"_s, u"--resume"_s}), 0) << errors.toStdString();
  for (const QString& station : summary.keys())
    EXPECT_EQ(summary.value(station)[u"state"].toString(), u"uploaded"_s) << station.toStdString();
  // Same options as the run before, which uploaded every station, so now they count as finished.
  ASSERT_EQ(batch({u"--generate"_s, u"--save"_s, u"--upload"_s, u"--resume"_s}), 0);
  EXPECT_EQ(summary.value(u"07"_s)[u"state"].toString(), u"finished earlier"_s);
}

TEST_P(BatchCommand, UsageFaultsAndASecondRunStopBeforeAnythingRuns) {
  // Only 01 is in the group, and the message has to name both of the others, not just the first.
  EXPECT_EQ(batch({u"--stations"_s, u"01,77,x9"_s}), 2);
  EXPECT_TRUE(errors.contains(u"77, x9"_s)) << errors.toStdString();
  // A usage fault returns 2, while a run stopped by the lock below returns 1.
  EXPECT_EQ(batch({u"--jobs"_s, u"0"_s}), 2);

  // The lock is taken on a connection of its own, as another program would hold it, and running
  // keeps the lock object alive while the command tries.
  const std::unique_ptr<SqlConnection> other = openSecondConnection();
  // The key is year and month, here the group's current period, so it collides with the run below.
  const Result<std::unique_ptr<BatchLock>> running = BatchLock::take(*other, u"202506"_s);
  ASSERT_TRUE(succeeded(running));
  EXPECT_EQ(batch({u"--generate"_s, u"--save"_s}), 1);
  EXPECT_TRUE(errors.contains(u"另一个批量运行正在处理"_s)) << errors.toStdString();
  EXPECT_TRUE(summary.isEmpty());
  const auto saved = db().selectRow(u"SELECT count(*) FROM xl314_batch_run"_s);
  // A read that gives no row passes as well as a count of 0, for instance when the table does not
  // exist.
  EXPECT_FALSE(saved && saved->at(0).toInt() > 0);
}

XL314_DATABASE_TEST_SUITE(BatchCommand);

}  // namespace
}  // namespace xl
