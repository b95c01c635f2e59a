#include "platform/decimal.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

// Texts as databases and forms hand them over, with leading zeros.
TEST(DecimalParse, ReadsLeadingZerosAsDecimalDigits) {
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {{"0.30", "0.3"}, {"0.10000000000000000000", "0.1"},
               {"08", "8"},     {"-007.50", "-7.5"},
               {"000", "0"},    {"0.09", "0.09"},
               {"100", "100"}};
  for (const auto& c : cases)
    EXPECT_EQ(Decimal::fromText(QString::fromLatin1(c.text)).toString().toStdString(), c.expected) << c.text;
}

}  // namespace
}  // namespace xl
