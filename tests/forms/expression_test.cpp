/*
 * Checks parsing and evaluation of the arithmetic texts used by computed fields. A text is parsed
 * once into a Result, and evaluate then asks a callback for the value of each name, which the
 * table test answers from the case's map. NULL operands and zero divisors must turn the outcome
 * into NULL without an error. The remaining tests cover the list of names, malformed texts and the
 * limits on depth and length.
 */
#include "forms/expression.h"

#include <gtest/gtest.h>

#include <map>

namespace xl {
namespace {

struct ExpressionCase {
  const char* text;
  // A name must have an entry even when its value is NULL; a name missing from the map fails the
  // test.
  std::map<QString, const char*> values;  // nullptr: NULL
  const char* expected;                   // "NULL" for NULL
  // Needed where a division does not end: 200/240*100 is compared as 83.33 at scale 2. The case
  // 1/3*100 leaves it at -1 and so pins every digit the result keeps.
  int scale = -1;                         // compare rounded to this many digits; -1 exact
};

// The text alone is printed, so two cases with the same text, such as the scxgr/zyxrs ones, are
// told apart by their index in the test name.
void PrintTo(const ExpressionCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class ExpressionTable : public ::testing::TestWithParam<ExpressionCase> {};

TEST_P(ExpressionTable, EvaluatesWithTheNullRules) {
  const ExpressionCase& c = GetParam();
  const Result<Expression> expression = Expression::parse(QString::fromUtf8(c.text));
  // This must stop the test, because evaluate is called through the Result next.
  ASSERT_TRUE(expression) << expression.message().toStdString();
  // The callback takes the place of a form's row. It captures the case by reference, which is
  // enough since evaluate finishes before the test body ends.
  Decimal result = expression->evaluate([&](const QString& name) {
    auto found = c.values.find(name);
    // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
    // recorded and the next statement returns NULL instead of reading through the end iterator.
    EXPECT_NE(found, c.values.end()) << "unexpected name " << name.toStdString();
    return found == c.values.end() || !found->second ? Decimal()
                                                     : Decimal::fromText(QString::fromLatin1(found->second));
  });
  // Rounding comes before the comparison, and a NULL result has to pass through it unchanged for
  // the NULL check below.
  if (c.scale >= 0) result = result.rounded(c.scale);
  // NULL gets a spelling of its own so that it cannot be taken for a zero or an empty text.
  EXPECT_EQ(result.isNull() ? std::string("NULL") : result.toString().toStdString(), c.expected);
}

// The computed-field texts of the report's forms, blanks as they stand.
INSTANTIATE_TEST_SUITE_P(
    FormTexts, ExpressionTable,
    ::testing::Values(ExpressionCase{" njdslgr*nslnl/100", {{"njdslgr", "2.5"}, {"nslnl", "80"}}, "2"},
                      ExpressionCase{"njdslgr+  nbjslgr", {{"njdslgr", "2.5"}, {"nbjslgr", "1.5"}}, "4"},
                      ExpressionCase{" xtgr  +bslgr+  slgr ", {{"xtgr", "1"}, {"bslgr", "2.5"}, {"slgr", "3"}}, "6.5"},
                      ExpressionCase{" nfscxry ", {{"nfscxry", "7"}}, "7"},
                      ExpressionCase{"scxgr/zyxrs*100", {{"scxgr", "3"}, {"zyxrs", "4"}}, "75"},
                      ExpressionCase{"scxgr/zyxrs*100", {{"scxgr", "3"}, {"zyxrs", "0"}}, "NULL"},
                      ExpressionCase{"scxgr/zyxrs*100", {{"scxgr", "3"}, {"zyxrs", nullptr}}, "NULL"},
                      ExpressionCase{"(jdgr+bjgr)/(njdgw+nbjgw)",
                                     {{"jdgr", "3.5"}, {"bjgr", "1.5"}, {"njdgw", "1"}, {"nbjgw", "1"}},
                                     "2.5"},
                      ExpressionCase{"(jdgr+bjgr)/(njdgw+nbjgw)",
                                     {{"jdgr", "3.5"}, {"bjgr", "1.5"}, {"njdgw", "2"}, {"nbjgw", "-2"}},
                                     "NULL"},
                      ExpressionCase{"(  c19 /c21)*100", {{"c19", "200"}, {"c21", "240"}}, "83.33", 2},
                      ExpressionCase{" nadsb + nadby + nadsp + nadybwx + nadbj + nadpdi + nadcf ",
                                     {{"nadsb", "10"},
                                      {"nadby", "20"},
                                      {"nadsp", "30"},
                                      {"nadybwx", "40"},
                                      {"nadbj", "0"},
                                      {"nadpdi", "0"},
                                      {"nadcf", "0"}},
                                     "100"},
                      ExpressionCase{" nadqtbm /zs*100", {{"nadqtbm", "5"}, {"zs", "0"}}, "NULL"},
                      ExpressionCase{"c29-c30-c31", {{"c29", "100"}, {"c30", "30"}, {"c31", "20"}}, "50"},
                      ExpressionCase{" nkgcb + nyjdh+ nlcf + ngzs + nbyzj + nzj + nglf + nggf ",
                                     {{"nkgcb", "1"},
                                      {"nyjdh", "1"},
                                      {"nlcf", "1"},
                                      {"ngzs", nullptr},
                                      {"nbyzj", "1"},
                                      {"nzj", "1"},
                                      {"nglf", "1"},
                                      {"nggf", "1"}},
                                     "NULL"},
                      ExpressionCase{"(nscxrygz+c30+c31+c33)/ zgs ",
                                     {{"nscxrygz", "100"}, {"c30", "20"}, {"c31", "30"}, {"c33", "50"}, {"zgs", "80"}},
                                     "2.5"},
                      ExpressionCase{"c43/nbjkcje*12", {{"c43", "1000"}, {"nbjkcje", "500"}}, "24"},
                      ExpressionCase{"gssr/c47", {{"gssr", "450"}, {"c47", "1000"}}, "0.45"},
                      ExpressionCase{"c442/ nbjwxsr *100", {{"c442", "100"}, {"nbjwxsr", "300"}}, "33.33", 2},
                      ExpressionCase{" c311 / gssr1 *100", {{"c311", "400"}, {"gssr1", "4000"}}, "10"},
                      ExpressionCase{" zs2 / zs *100", {{"zs2", "1"}, {"zs", "3"}}, "33.33333333333333333333333333"},
                      ExpressionCase{" nbjxssr - nbjxscb ", {{"nbjxssr", "500"}, {"nbjxscb", "400.25"}}, "99.75"},
                      // Precedence, grouping and a leading minus.
                      ExpressionCase{"a-b*c", {{"a", "10"}, {"b", "2"}, {"c", "3"}}, "4"},
                      ExpressionCase{"(a-b)*c", {{"a", "10"}, {"b", "2"}, {"c", "3"}}, "24"},
                      ExpressionCase{"a-b-c", {{"a", "10"}, {"b", "2"}, {"c", "3"}}, "5"},
                      ExpressionCase{"-a+0.5", {{"a", "2"}}, "-1.5"}));

// bslgr1 occurs twice but is listed once, at the place of its first use. The doubled parentheses
// below keep the commas of the braced list from splitting the macro's arguments.
TEST(Expression, ListsEachNameOnceInOrderOfUse) {
  const Result<Expression> e = Expression::parse(QStringLiteral(" bslgr1 + xtgr1 + slgr1 - bslgr1*2"));
  ASSERT_TRUE(e);
  EXPECT_EQ(e->names(), (QStringList{"bslgr1", "xtgr1", "slgr1"}));
}

TEST(Expression, RefusesTextsThatAreNoExpressions) {
  // The texts cover empty and blank input, missing operands, unbalanced parentheses, two names
  // without an operator, an unknown character and a malformed number. In the last one a valid
  // expression is followed by a leftover parenthesis, so parsing has to reach the end of the text.
  for (const char* text : {"", "  ", "a +", "(a + b", "a b", "a $ b", "1..2", ")", "a * / b", "a)"}) {
    const Result<Expression> parsed = Expression::parse(QString::fromLatin1(text));
    ASSERT_FALSE(parsed) << text;
    // A refusal must carry a message, since callers show it as the reason.
    EXPECT_FALSE(parsed.message().isEmpty()) << text;
  }
}

// Texts beyond the parser's depth or length are refused with an error, not
// a stack overflow; texts within them are read.
TEST(Expression, RefusesTextsBeyondItsLimits) {
  // Builds depth openers, one name and depth closers: depth 3 gives (((a))) with parentheses and
  // ---a with a minus and an empty closer. A chain of signs nests as deeply as parentheses do, so
  // both count against the same limit.
  const auto nested = [](int depth, QChar open, const QString& close) {
    return QString(depth, open) + u'a' + close.repeated(depth);
  };
  struct Case {
    QString text;
    bool read;
  };
  // The nested cases sit exactly on kMaxDepth and far beyond it. For the length, each repeated
  // piece has four characters, so kMaxLength / 4 - 1 pieces and the final name stay within
  // kMaxLength, while kMaxLength pieces exceed it about fourfold.
  const Case cases[] = {
      {nested(Expression::kMaxDepth, u'(', QStringLiteral(")")), true},
      {nested(100000, u'(', QStringLiteral(")")), false},
      {nested(Expression::kMaxDepth, u'-', QString()), true},
      {nested(100000, u'-', QString()), false},
      {QStringLiteral("a + ").repeated(Expression::kMaxLength / 4 - 1) + u'a', true},
      {QStringLiteral("a + ").repeated(Expression::kMaxLength) + u'a', false},
  };
  for (const Case& c : cases) {
    const Result<Expression> parsed = Expression::parse(c.text);
    // The size is printed in place of the text, which can run to 200001 characters in the
    // parenthesis case.
    EXPECT_EQ(parsed.has_value(), c.read) << c.text.size() << " " << (parsed ? "" : parsed.message().toStdString());
    if (!parsed) {
      EXPECT_FALSE(parsed.message().isEmpty()) << c.text.size();
    }
  }
}

}  // namespace
}  // namespace xl
