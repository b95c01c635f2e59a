/*
 * Builds 24-month trends by hand, without a database, and checks what becomes of them as a chart:
 * the PNG file that saving leaves on disk, the error when it cannot be written, and the text of
 * the value axis labels.
 */
#include "insight/year_trend_chart.h"

#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QChart>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace xl::testing {
namespace {

TEST(YearTrendChart, SavedAsPngAndNothingWrittenWhereTheFolderIsMissing) {
  YearTrend trend{trendFigure("profit_1"), "2003", {}};
  // Index 0 is January 2002, 12 is January 2003 and 23 is December 2003. The points 0, 5, 10, 15
  // and 20 get a null value, so the chart must also cope with gaps, the first month among them.
  for (int i = 0; i < 24; ++i)
    trend.points.push_back(
        {{i < 12 ? "2002" : "2003", QString::number(i % 12 + 1)}, i % 5 == 0 ? Decimal() : Decimal(i)});
  std::unique_ptr<QChart> chart(yearTrendChart(trend));
  QTemporaryDir dir;
  const QString file = dir.filePath("trend.png");
  const Status saved = saveChartPng(chart.get(), kTrendPngSize, file);
  ASSERT_TRUE(saved) << saved.message().toStdString();
  EXPECT_EQ(QImage(file).size(), kTrendPngSize);

  const QString missing = dir.filePath("no/such/folder/trend.png");
  const Status refused = saveChartPng(chart.get(), kTrendPngSize, missing);
  ASSERT_FALSE(refused);
  EXPECT_TRUE(refused.message().contains(missing)) << refused.message().toStdString();
  // The failed save may leave neither a partial file nor a newly made folder, so the first picture
  // is still the sole entry.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"trend.png"});
}

// The value axis reads as the page does: grouped digits, the page's
// fraction digits ("300,000.00", never "300000.0").
TEST(YearTrendChart, TheValueAxisReadsInTheFiguresFormat) {
  YearTrend trend{trendFigure("labour_income"), "2003", {}, *DisplayFormat::parse("##,###,###,##0.00")};
  // The values run from 0 to 23 * 25000 = 575000, far enough to need grouped digits.
  for (int i = 0; i < 24; ++i)
    trend.points.push_back({{i < 12 ? "2002" : "2003", QString::number(i % 12 + 1)}, Decimal(i * 25000)});
  std::unique_ptr<QChart> chart(yearTrendChart(trend));
  const QList<QAbstractAxis*> axes = chart->axes(Qt::Vertical);
  ASSERT_EQ(axes.size(), 1);
  auto* axis = qobject_cast<QCategoryAxis*>(axes.first());
  ASSERT_NE(axis, nullptr);
  const QStringList labels = axis->categoriesLabels();
  ASSERT_GE(labels.size(), 2);
  EXPECT_TRUE(labels.contains(QStringLiteral("0.00"))) << labels.join(u' ').toStdString();
  for (const QString& label : labels)
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^-?\\d{1,3}(,\\d{3})*\\.\\d{2}$")).match(label).hasMatch())
        << label.toStdString();
  // The pattern above also accepts ungrouped labels below a thousand, such as "500.00", so one
  // label with a comma must prove the grouping.
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const QString& label) { return label.contains(u','); }));
}

}  // namespace
}  // namespace xl::testing
