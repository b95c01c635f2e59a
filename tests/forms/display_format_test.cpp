/*
 * Checks DisplayFormat against tables of format, value and expected text. The parameterised test
 * parses a format, builds a Decimal from the case and compares the formatted string, while the
 * plain tests cover the spreadsheet form, output without separators, texts and refused formats.
 * The cases share no state, so they can be added or reordered freely.
 */
#include "forms/display_format.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

struct FormatCase {
  const char* format;
  const char* value;  // nullptr: NULL
  const char* expected;
};

// GoogleTest finds this by its name and argument types when it prints a failing parameter. A null
// value is spelled out because streaming a null char pointer is undefined.
void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.format << " " << (c.value ? c.value : "NULL"); }

class DisplayFormatTable : public ::testing::TestWithParam<FormatCase> {};

TEST_P(DisplayFormatTable, ShowsTheValue) {
  const FormatCase& c = GetParam();
  std::optional<DisplayFormat> format = DisplayFormat::parse(QString::fromLatin1(c.format));
  ASSERT_TRUE(format);
  // A default Decimal is NULL, which must show as an empty string and not as a zero.
  const Decimal value = c.value ? Decimal::fromText(QString::fromLatin1(c.value)) : Decimal();
  EXPECT_EQ(format->format(value).toStdString(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, DisplayFormatTable,
    ::testing::Values(
        FormatCase{"##,###,###,##0.00", "1234567.891", "1,234,567.89"},
        FormatCase{"##,###,###,##0.00", "999.995", "1,000.00"}, FormatCase{"##,###,###,##0.00", "-1234.5", "-1,234.50"},
        FormatCase{"##,###,###,##0.00", "0", "0.00"},
        FormatCase{"##,###,###,##0.00", "123456789012345.6", "123,456,789,012,345.60"},
        FormatCase{"##,###,###,##0.00", nullptr, ""}, FormatCase{"##,###,###,###.00", "0.5", "0.50"},
        FormatCase{"##,###,###,###.00", "1234", "1,234.00"}, FormatCase{"##,###,###,###.00", "-0.126", "-0.13"},
        FormatCase{"###0.00", "2.125", "2.13"}, FormatCase{"###0.00", "-2.125", "-2.13"},
        FormatCase{"###0.00", "12345.678", "12345.68"}, FormatCase{"###0.00", "0", "0.00"},
        FormatCase{"##0.00", "83.3333333", "83.33"}, FormatCase{"##0.00", "33.335", "33.34"},
        FormatCase{"##0.00", "1234.5", "1234.50"}, FormatCase{"###.00", "10", "10.00"},
        FormatCase{"###.00", "0.5", "0.50"}, FormatCase{"###.00", "-0.004", "0.00"}, FormatCase{"######.0", "2", "2.0"},
        FormatCase{"######.0", "1234567.25", "1234567.3"}, FormatCase{"######.0", "-0.05", "-0.1"},
        FormatCase{"######", "5.5", "6"}, FormatCase{"######", "-2.5", "-3"}, FormatCase{"######", "0", "0"},
        FormatCase{"0.0", "150", "150.0"}, FormatCase{"0.0", "0", "0.0"}, FormatCase{"0.00", "0.45", "0.45"},
        FormatCase{"0.00", "2.005", "2.01"}, FormatCase{"#####", "100", "100"},
        FormatCase{"#####", "1234567", "1234567"}, FormatCase{"####", "0", "0"}, FormatCase{"####", "12.4", "12"},
        FormatCase{"####", nullptr, ""}, FormatCase{"#.##", "1.5", "1.5"}, FormatCase{"#.##", "2.001", "2"},
        FormatCase{"[general]", "12.50", "12.5"}, FormatCase{"[general]", "3", "3"},
        FormatCase{"[general]", "-0.125", "-0.125"}, FormatCase{"[general]", nullptr, ""},
        FormatCase{"", "2.1428571428", "2.1428571428"}));

// The last place before the point becomes a 0, so ##### turns into ####0 and a zero is still shown
// by the spreadsheet. The percent sign is appended only on request and is no part of the display
// format.
TEST(DisplayFormat, SpreadsheetFormatShowsWhatThePageShows) {
  const struct {
    const char* display;
    bool percent;
    const char* expected;
  } cases[] = {
      {"##,###,###,###.00", false, "##,###,###,##0.00"},
      {"##,###,###,##0.00", false, "##,###,###,##0.00"},
      {"#####", false, "####0"},
      {"######.0", false, "#####0.0"},
      {"0.00", false, "0.00"},
      {"##0.00", true, "##0.00%"},
      {"[general]", false, "General"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DisplayFormat::parse(QString::fromLatin1(c.display))->spreadsheetFormat(c.percent),
              QString::fromLatin1(c.expected))
        << c.display;
}

// Both outputs round alike and differ in the separators only: 1438.66 becomes 1438.7 or 1,438.7.
TEST(DisplayFormat, UngroupedKeepsTheFractionDigits) {
  const std::optional<DisplayFormat> money = DisplayFormat::parse(QStringLiteral("#,##0.0"));
  ASSERT_TRUE(money);
  EXPECT_EQ(money->formatUngrouped(Decimal::fromText(u"1438.66")), QStringLiteral("1438.7"));
  EXPECT_EQ(money->format(Decimal::fromText(u"1438.66")), QStringLiteral("1,438.7"));
  EXPECT_EQ(money->formatUngrouped(Decimal(532)), QStringLiteral("532.0"));
}

// A text passes through with its trailing blank, even under a numeric format; a number inside a
// Value is still formatted.
TEST(DisplayFormat, ShowsTextsAsTheyAre) {
  EXPECT_EQ(DisplayFormat::parse(QStringLiteral("####"))->format(Value(QStringLiteral("01 "))), QStringLiteral("01 "));
  EXPECT_EQ(DisplayFormat::parse(QStringLiteral("0.00"))->format(Value(Decimal(3))), QStringLiteral("3.00"));
}

// 0.00% is refused here although spreadsheetFormat can produce such a text, so its output cannot
// be parsed back.
TEST(DisplayFormat, RefusesUnknownFormats) {
  for (const char* format : {"abc", "#.#.#", "0.00%", ".", ",", "#,##.0,0", "[generic]"})
    EXPECT_FALSE(DisplayFormat::parse(QString::fromLatin1(format))) << format;
}

}  // namespace
}  // namespace xl
