/*
 * Compares the exact bytes of a small CSV: a field with a comma, quote or line break is quoted,
 * inner quotes are doubled, and each line ends in CR LF.
 */
#include "platform/csv_text.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

TEST(CsvText, StartsWithTheByteOrderMarkAndQuotesAsSpreadsheetsRead) {
  CsvText csv;
  csv.addLine(
      {QStringLiteral("页"), QStringLiteral("a,b"), QStringLiteral("say \"hi\""), QStringLiteral("two\nlines")});
  // A null string becomes an empty field without quotes.
  csv.addLine({QStringLiteral("1438.7"), QString()});
  EXPECT_EQ(csv.bytes(), QByteArray("\xEF\xBB\xBF") + QStringLiteral("页,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\"\r\n"
                                                                     "1438.7,\r\n")
                                                          .toUtf8());
}

}  // namespace
}  // namespace xl
