/*
 * Fills a few WorkingValues fields, parses the JSON that workingValuesJson writes and checks how
 * each kind of value comes out: numbers, decimals, text, arrays and values never set.
 */
#include "app/working_values_json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace xl {
namespace {

TEST(WorkingValuesJson, WritesEveryValueByNameWithItsKind) {
  WorkingValues v;
  v.ii_zs = 40000;  // beyond 16 bits
  v.id_rtc = Decimal::fromText(u"12.272727272727272727272727273");
  v.is_jzrq = QStringLiteral("2003/05/31");
  // These arrays count from 1 and the JSON arrays from 0, so element 1 is read back at index 0 and
  // element 6 at index 5.
  v.ii_jdjd[1] = 7;
  v.ii_nxtc[6] = 0;
  const QByteArray text = workingValuesJson(v);

  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(text, &error).object();
  ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
  EXPECT_EQ(json.size(), static_cast<qsizetype>(WorkingValues::fields().size()));
  EXPECT_EQ(json.value(u"ii_zs").toInteger(), 40000);
  // The decimal travels as a string, since a JSON number read as a double would lose most of its
  // 29 digits.
  EXPECT_EQ(json.value(u"id_rtc").toString(), QStringLiteral("12.272727272727272727272727273"));
  EXPECT_TRUE(json.value(u"id_gzr").isNull());
  EXPECT_TRUE(json.value(u"ii_sb").isNull());
  EXPECT_EQ(json.value(u"is_jzrq").toString(), QStringLiteral("2003/05/31"));
  EXPECT_EQ(json.value(u"is_dqn").toString(), QString());
  const QJsonArray jdjd = json.value(u"ii_jdjd").toArray();
  ASSERT_EQ(jdjd.size(), 6);
  EXPECT_EQ(jdjd.at(0).toInteger(), 7);
  EXPECT_TRUE(jdjd.at(5).isNull());
  EXPECT_EQ(json.value(u"ii_nxtc").toArray().at(5).toInteger(), 0);
  // Declaration order, as the window declares its values.
  EXPECT_LT(text.indexOf("\"ii_bs\""), text.indexOf("\"ld_bjwxcb1\""));
  // The order is checked in the raw text because QJsonObject sorts its keys.
  EXPECT_LT(text.indexOf("\"id_c1\""), text.indexOf("\"id_w1\""));
}

}  // namespace
}  // namespace xl
