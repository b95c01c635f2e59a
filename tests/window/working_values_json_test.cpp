/*
 * Checks the JSON text that workingValuesJson makes from a set of working values. One test
 * compares the whole text with a table of names and starting values, so a change of name, order,
 * spacing or starting value shows up. The other sets a few values of different kinds, parses the
 * text and looks them up by name. A new working value therefore needs its entry in the table, at
 * its place in the declaration order, or both tests fail.
 */
#include "window/working_values_json.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <utility>
#include <vector>

namespace xl {
namespace {

// Every working value in declaration order with its starting value as the
// JSON writes it.
const std::vector<std::pair<const char*, const char*>> kStartingValues = {
    {"ii_bs", R"(0)"},
    {"ii_jsff", R"(0)"},
    {"ii_xc", R"(0)"},
    {"ii_xj", R"(0)"},
    {"ii_fs", R"(0)"},
    {"ii_zrs", R"(0)"},
    {"ii_gfsl", R"(0)"},
    {"is_qsrq", R"("")"},
    {"is_jzrq", R"("")"},
    {"is_dqn", R"("")"},
    {"is_dqy", R"("")"},
    {"ii_sb", R"(0)"},
    {"ii_by", R"(0)"},
    {"ii_sp", R"(0)"},
    {"ii_yb", R"(0)"},
    {"ii_bj", R"(0)"},
    {"ii_fg", R"(0)"},
    {"ii_pdi", R"(0)"},
    {"ii_nx", R"(0)"},
    {"ii_zs", R"(0)"},
    {"ii_ywjd", R"(0)"},
    {"ii_gw", R"(0)"},
    {"ii_bjgw", R"(0)"},
    {"ii_jdgw", R"(0)"},
    {"id_gzr", R"("0")"},
    {"id_rtc", R"("0")"},
    {"id_scxry", R"("0")"},
    {"id_bjry", R"("0")"},
    {"id_jdry", R"("0")"},
    {"id_c", R"("0")"},
    {"id_g", R"("0")"},
    {"id_i", R"("0")"},
    {"id_w", R"("0")"},
    {"id_bygs", R"("0")"},
    {"id_ybgs", R"("0")"},
    {"id_bjgs", R"("0")"},
    {"id_pdigs", R"("0")"},
    {"id_nxgs", R"("0")"},
    {"id_gssrg", R"("0")"},
    {"id_gssri", R"("0")"},
    {"id_gssrc", R"("0")"},
    {"ii_gsde", R"("0")"},
    {"ii_spgsde", R"("0")"},
    {"id_qtsr", R"("0")"},
    {"id_bjlse", R"("0")"},
    {"id_bjby", R"("0")"},
    {"id_ybbj", R"("0")"},
    {"id_bjbj", R"("0")"},
    {"id_spbj", R"("0")"},
    {"id_wxbj", R"("0")"},
    {"id_bjlslr", R"("0")"},
    {"id_wxbjlr", R"("0")"},
    {"id_bjcgcb", R"("0")"},
    {"id_wxcgcb", R"("0")"},
    {"id_bjlr", R"("0")"},
    {"id_yyye", R"("0")"},
    {"id_bjkcje", R"("0")"},
    {"id_kcpz", R"("0")"},
    {"id_dhcs", R"("0")"},
    {"ii_jdjd", R"([null, null, null, null, null, null])"},
    {"ii_jdbj", R"([null, null, null, null, null, null])"},
    {"ii_jdsb", R"([null, null, null, null, null, null])"},
    {"ii_jdby", R"([null, null, null, null, null, null])"},
    {"ii_jdcf", R"([null, null, null, null, null, null])"},
    {"ii_qtjd", R"(0)"},
    {"ii_qtbj", R"(0)"},
    {"ii_jd", R"(0)"},
    {"ii_nxtc", R"([null, null, null, null, null, null])"},
    {"id_c1", R"("0")"},
    {"id_g1", R"("0")"},
    {"id_i1", R"("0")"},
    {"id_w1", R"("0")"},
    {"id_qqxs1", R"("0")"},
    {"id_scxrygz1", R"("0")"},
    {"id_gjyh1", R"("0")"},
    {"id_fscxgz1", R"("0")"},
    {"id_shkz1", R"("0")"},
    {"id_kgcb1", R"("0")"},
    {"id_yjdh1", R"("0")"},
    {"id_lcf1", R"("0")"},
    {"id_gzs1", R"("0")"},
    {"id_byzj1", R"("0")"},
    {"id_zj1", R"("0")"},
    {"id_glf1", R"("0")"},
    {"id_ggf1", R"("0")"},
    {"id_gssrg1", R"("0")"},
    {"id_gssrc1", R"("0")"},
    {"id_gssri1", R"("0")"},
    {"id_mbcb1", R"("0")"},
    {"id_bjxssr1", R"("0")"},
    {"id_bjwxsr1", R"("0")"},
    {"id_bjxscb1", R"("0")"},
    {"id_bjwxcb1", R"("0")"},
    {"ld_bjxssr1", R"("0")"},
    {"ld_bjwxsr1", R"("0")"},
    {"ld_bjxscb1", R"("0")"},
    {"ld_bjwxcb1", R"("0")"},
    {"previousC1", R"("0")"},
    {"previousG1", R"("0")"},
    {"previousI1", R"("0")"},
};

TEST(WorkingValuesJson, WritesEveryValueInOrderAtItsStartingValue) {
  // Starting values have single numbers at 0 and array entries at null. A default-constructed
  // WorkingValues, used in the next test, has null for single numbers too.
  const QByteArray text = workingValuesJson(WorkingValues::starting());
  QByteArray expected = "{\n";
  for (size_t i = 0; i < kStartingValues.size(); ++i) {
    const auto& [name, value] = kStartingValues[i];
    // Each entry becomes a line such as "ii_bs": 0, indented by two spaces. The last one gets no
    // comma, because JSON does not allow one before the closing brace.
    expected += QByteArray("  \"") + name + "\": " + value + (i + 1 < kStartingValues.size() ? ",\n" : "\n");
  }
  expected += "}\n";
  EXPECT_EQ(text.toStdString(), expected.toStdString());
}

TEST(WorkingValuesJson, WritesEveryValueByNameWithItsKind) {
  WorkingValues v;
  v.ii_zs = 40000;  // beyond 16 bits
  // A double keeps about 17 significant digits, fewer than this value has. Decimals are therefore
  // written as JSON strings, and whole numbers such as ii_zs as JSON numbers.
  v.id_rtc = Decimal::fromText(u"12.272727272727272727272727273");
  v.is_jzrq = QStringLiteral("2003/05/31");
  // The working arrays count from 1 to 6 and the JSON arrays from 0 to 5, so entry 1 is found at
  // position 0 and entry 6 at position 5.
  v.ii_jdjd[1] = 7;
  v.ii_nxtc[6] = 0;
  const QByteArray text = workingValuesJson(v);

  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(text, &error).object();
  // Text that does not parse gives an empty object, so the test stops here instead of reporting
  // each value as wrong.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << text.toStdString();
  // QJsonObject keeps a name only once, so a value left out or a name written twice would make the
  // count too small. It does not keep the written order, which only the comparison of the whole
  // text can check.
  EXPECT_EQ(json.size(), static_cast<qsizetype>(kStartingValues.size()));
  EXPECT_EQ(json.value(u"ii_zs").toInteger(), 40000);
  EXPECT_EQ(json.value(u"id_rtc").toString(), QStringLiteral("12.272727272727272727272727273"));
  // A name that is absent gives an undefined value, for which isNull() is false. So this shows
  // that an unset number is written, and written as null.
  EXPECT_TRUE(json.value(u"id_gzr").isNull());
  EXPECT_TRUE(json.value(u"ii_sb").isNull());
  EXPECT_EQ(json.value(u"is_jzrq").toString(), QStringLiteral("2003/05/31"));
  EXPECT_EQ(json.value(u"is_dqn").toString(), QString());
  const QJsonArray jdjd = json.value(u"ii_jdjd").toArray();
  ASSERT_EQ(jdjd.size(), 6);
  EXPECT_EQ(jdjd.at(0).toInteger(), 7);
  // Only entry 1 was set; the last one stays null and still takes its place, so the array keeps
  // its six positions.
  EXPECT_TRUE(jdjd.at(5).isNull());
  EXPECT_EQ(json.value(u"ii_nxtc").toArray().at(5).toInteger(), 0);
}

}  // namespace
}  // namespace xl
