#include "batch/batch_summary.h"

#include <gtest/gtest.h>
#include <QJsonObject>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// Station staff read the text table; scripts read the JSON: the table shows
// the states and figures in Chinese and one line a station, the JSON keeps
// the stable names and the whole reason.
TEST(BatchSummary, TheTableReadsInChineseOneLineAStationAndTheJsonKeepsItsNames) {
  StationOutcome uploaded;
  uploaded.state = StationState::Uploaded;
  uploaded.figures = {{u"repair_vehicles"_s, u"6432"_s}, {u"review_flags"_s, u"2"_s}};
  StationOutcome failed;
  failed.state = StationState::Failed;
  failed.reason = u"月报未保存：与数据库的连接已断开（server closed the connection\n\tunexpectedly）"_s;
  const std::vector<StationResult> results{{{u"01"_s, u"0"_s}, uploaded}, {{u"02"_s, u"1"_s}, failed}};

  const QStringList lines = summaryText(results).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 3) << summaryText(results).toStdString();
  EXPECT_TRUE(lines[0].contains(u"维修台次"_s) && lines[0].contains(u"审核提示"_s)) << lines[0].toStdString();
  EXPECT_FALSE(lines[0].contains(u"repair_vehicles"_s));
  EXPECT_TRUE(lines[1].startsWith(u"01"_s) && lines[1].contains(u"已上载"_s) && lines[1].contains(u"6432"_s));
  EXPECT_TRUE(lines[2].startsWith(u"02"_s) && lines[2].contains(u"失败"_s));
  EXPECT_TRUE(lines[2].endsWith(u"server closed the connection unexpectedly）"_s)) << lines[2].toStdString();

  const QJsonArray json = summaryJson(results);
  ASSERT_EQ(json.size(), 2);
  EXPECT_EQ(json[0].toObject()[u"state"_s].toString(), u"uploaded"_s);
  EXPECT_EQ(json[0].toObject()[u"repair_vehicles"_s].toString(), u"6432"_s);
  EXPECT_EQ(json[1].toObject()[u"state"_s].toString(), u"failed"_s);
  EXPECT_EQ(json[1].toObject()[u"reason"_s].toString(), failed.reason);
}

}  // namespace
}  // namespace xl
