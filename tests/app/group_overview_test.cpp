/*
 * Checks the overview of a group of stations twice: as read from the database and as listed by its
 * view. The database tests run the batch on four demo stations and expect the figures that a
 * headless report of the same station shows, so no amounts are written down for them. The view
 * test needs no database, since its reader is a lambda that returns fixed rows, one of them
 * without a record, and fails for July.
 */
#include "app/batch_station_road.h"
#include "app/command_batch.h"
#include "app/command_demo_data.h"
#include "app/demo_group_fixture.h"
#include "app/group_overview_read.h"
#include "app/headless_report.h"
#include "batch/group_overview_view.h"
#include "support/result_assertions.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTemporaryDir>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

const ReportMonth kJune{u"2025"_s, u"06"_s};

// Four demo stations whose current period is June 2025, each with its
// stored record of June.
class GroupOverview : public testing::DemoGroupTest {
protected:
  void SetUp() override {
    DemoGroupTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createGroup(4);
  }

  // A run that generates and saves, with `options`.
  int batch(const QStringList& options) {
    // The qualified name is needed, since a plain batch() would call this method again without
    // end.
    return DemoGroupTest::batch(QStringList{u"--generate"_s, u"--save"_s} + options);
  }

  // A fixed day within the stations' current period keeps the results independent of the day of
  // the run.
  HostValues host() const { return defaultHostValues(QDate(2025, 6, 15)); }

  // The headline figures of the station's report as the window shows it,
  // stored or generated afresh.
  std::vector<HeadlineFigure> shownFigures(const HostValues& own, bool generate = false) {
    QString messages;
    QTextStream stream(&messages);
    HeadlessReport report(own, db(), ReportRequest{u"2025"_s, u"06"_s, generate}, stream);
    EXPECT_EQ(report.notices(), 0) << messages.toStdString();
    return headlineFigures(report.window());
  }
};

TEST_P(GroupOverview, EveryStationWithTheStateOfItsRecordAndItsFigures) {
  // The four stations end up in four states: 01 saved and uploaded, 02 saved only, 03 without a
  // record and 04 as the demo data left it.
  ASSERT_EQ(batch({u"--upload"_s, u"--stations"_s, u"01"_s}), 0) << errors.toStdString();
  ASSERT_EQ(batch({u"--stations"_s, u"02"_s}), 0) << errors.toStdString();
  ASSERT_EQ(db().execute(u"DELETE FROM dxl023 WHERE cgsh = '03' AND cnf = '2025' AND cyf = '06'"_s), 1);

  const Result<std::vector<OverviewRow>> rows = readGroupOverview(host(), db(), kJune);
  ASSERT_TRUE(succeeded(rows));
  ASSERT_EQ(rows->size(), 4u);
  const QStringList states{u"已上载"_s, u"已保存"_s, u"无"_s, u"已存储"_s};
  for (int i = 0; i < 4; ++i) {
    const OverviewRow& row = (*rows)[i];
    SCOPED_TRACE(row.station.code.toStdString());
    EXPECT_EQ(row.station.code, u"%1"_s.arg(i + 1, 2, 10, QChar(u'0')));
    EXPECT_TRUE(overviewFields(row)[2].startsWith(states[i])) << overviewFields(row)[2].toStdString();
    if (i == 2) {
      EXPECT_TRUE(row.figures.empty());
      continue;
    }
    EXPECT_EQ(row.figures, shownFigures(hostValuesOfStation(host(), row.station.code)));
  }
  EXPECT_EQ((*rows)[0].runState, u"uploaded"_s);
  EXPECT_FALSE((*rows)[0].uploadedAt.isEmpty());
  EXPECT_TRUE((*rows)[1].uploadedAt.isEmpty());

  const QList<QByteArray> csv = overviewCsv(*rows).split('\n');
  ASSERT_EQ(csv.size(), 6);  // the header, four stations and the end of the last line
  EXPECT_TRUE(csv[1].startsWith("01,")) << csv[1].toStdString();

  // A read that fails is an error, not an overview without figures.
  ASSERT_GE(db().execute(u"DROP TABLE dxl023"_s), 0);
  const Result<std::vector<OverviewRow>> failed = readGroupOverview(host(), db(), kJune);
  ASSERT_FALSE(failed);
  EXPECT_FALSE(failed.message().isEmpty());
}

// A station's section in the settings gives the batch and the overview that
// station's tax rate; the others keep the group's.
TEST_P(GroupOverview, AStationsOwnTaxRateIsTheOneItsReportRunsWith) {
  const QString settings = folder.filePath(u"settings.ini"_s);
  QFile file(settings);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[host]\ntax_rate=13\n[station.02]\ntax_rate=40\n");
  // Closing writes the buffered text out, so that the batch finds the whole file.
  file.close();
  ASSERT_EQ(batch({u"--settings"_s, settings}), 0) << errors.toStdString();

  const Result<std::vector<OverviewRow>> rows = readGroupOverview(host(), db(), kJune);
  ASSERT_TRUE(succeeded(rows));
  HostValues taxed = hostValuesOfStation(host(), u"02"_s);
  taxed.gi_sl = 40;
  // The expected figures are generated afresh, because the stored record holds what the batch
  // itself computed and would agree with any rate.
  EXPECT_EQ((*rows)[1].figures, shownFigures(taxed, true));
  // Without this check the test would pass even if the rate of 40 had no effect on the figures.
  EXPECT_NE((*rows)[1].figures, shownFigures(hostValuesOfStation(host(), u"02"_s), true));
  EXPECT_EQ((*rows)[0].figures, shownFigures(hostValuesOfStation(host(), u"01"_s), true));
}

XL314_DATABASE_TEST_SUITE(GroupOverview);

// Only the labour figure differs between stored rows, so a sort by it cannot be mistaken for one
// by another figure; a row that is not stored has no figures.
OverviewRow rowOf(const char* station, const char* labour, bool stored = true) {
  OverviewRow row{{QString::fromLatin1(station), u"0"_s}, stored};
  if (stored)
    row.figures = {{u"repair_vehicles"_s, u"1"_s},
                   {u"productive_hours"_s, u"2.5"_s},
                   {u"labour_income"_s, QString::fromLatin1(labour)},
                   {u"parts_revenue"_s, u"4"_s}};
  return row;
}

TEST(GroupOverviewView, SortsFiguresAsNumbersOpensAStationAndExportsWhatItShows) {
  QString asked;
  GroupOverviewView view(
      [&](const QString& year, const QString& month) -> Result<std::vector<OverviewRow>> {
        // Noted before the failure is returned, so asked names the last month requested even when
        // its read fails.
        asked = year + month;
        if (month == u"07") return Failure{u"读取失败"_s};
        return std::vector<OverviewRow>{rowOf("01", "900.50"), rowOf("02", "1200"), rowOf("03", "", false),
                                        rowOf("04", "95")};
      },
      u"2025"_s, u"06"_s);
  EXPECT_EQ(asked, u"202506"_s);
  QTableView& table = *view.table();
  ASSERT_EQ(table.model()->rowCount(), 4);

  const int labour = kFirstFigureColumn + 2;
  // As numbers, 1200, 900.50 and 95 give 02, 01, 04, and 03 without a figure comes last. As text,
  // 95 would lead and 1200 would come after 900.50.
  table.sortByColumn(labour, Qt::DescendingOrder);
  QStringList order;
  for (int r = 0; r < 4; ++r) order << table.model()->index(r, 0).data().toString();
  EXPECT_EQ(order, (QStringList{u"02"_s, u"01"_s, u"04"_s, u"03"_s}));

  QSignalSpy chosen(&view, &GroupOverviewView::stationChosen);
  // Row 1 as sorted is station 01, while the reader's row 1 is 02, so the view has to go by the
  // shown row.
  emit table.doubleClicked(table.model()->index(1, 3));
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_EQ(chosen[0], (QVariantList{u"01"_s, u"2025"_s, u"06"_s}));

  QTemporaryDir dir;
  const QString csv = dir.filePath(u"overview.csv"_s);
  ASSERT_TRUE(view.exportCsv(csv)) << view.foot()->text().toStdString();
  QFile written(csv);
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = written.readAll().split('\n');
  ASSERT_GE(lines.size(), 5);
  // The export follows the order on the screen: 02 comes first after the header and 03 last.
  EXPECT_TRUE(lines[1].startsWith("02,")) << lines[1].toStdString();
  EXPECT_TRUE(lines[4].startsWith("03,")) << lines[4].toStdString();

  // A failed read leaves no figures of the month before on the screen.
  view.periodField()->setText(u"2025-07"_s);
  EXPECT_FALSE(view.refresh());
  EXPECT_EQ(table.model()->rowCount(), 0);
  EXPECT_EQ(view.foot()->text(), u"读取失败"_s);
  view.periodField()->setText(u"2025-13"_s);
  EXPECT_FALSE(view.refresh());
  // Month 13 is refused before the reader is called, so asked still holds the July request.
  EXPECT_EQ(asked, u"202507"_s);
}

}  // namespace
}  // namespace xl
