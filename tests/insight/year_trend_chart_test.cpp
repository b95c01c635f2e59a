#include "insight/year_trend_chart.h"

#include <gtest/gtest.h>

#include <QChart>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <memory>

namespace xl::testing {
namespace {

TEST(YearTrendChart, SavedAsPngAndNothingWrittenWhereTheFolderIsMissing) {
  YearTrend trend{trendFigure("profit_1"), "2003", {}};
  for (int i = 0; i < 24; ++i)
    trend.points.push_back(
        {{i < 12 ? "2002" : "2003", QString::number(i % 12 + 1)}, i % 5 == 0 ? Decimal() : Decimal(i)});
  std::unique_ptr<QChart> chart(yearTrendChart(trend));
  QTemporaryDir dir;
  const QString file = dir.filePath("trend.png");
  QString error;
  ASSERT_TRUE(saveChartPng(chart.get(), kTrendPngSize, file, &error)) << error.toStdString();
  EXPECT_EQ(QImage(file).size(), kTrendPngSize);

  const QString missing = dir.filePath("no/such/folder/trend.png");
  EXPECT_FALSE(saveChartPng(chart.get(), kTrendPngSize, missing, &error));
  EXPECT_TRUE(error.contains(missing)) << error.toStdString();
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"trend.png"});
}

}  // namespace
}  // namespace xl::testing
