/*
 * Builds small databases row by row and checks the text readStationNote gives for a station code.
 * The note is empty for a station found in dxl022 or dxl013, names the code when neither has it,
 * and becomes an error when a table cannot be read.
 */
#include "app/station_presence.h"

#include "support/database_test.h"
#include "support/insert_row.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

class StationPresenceTest : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp ends only that function, so this return is what
    // keeps createTables from running after it.
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
  }

  QString noteFor(const char* station) {
    const Result<QString> note = readStationNote(db(), QString::fromLatin1(station));
    EXPECT_TRUE(succeeded(note));
    return note.value_or(QStringLiteral("not read"));
  }
};

// A station with a profile row or with orders is known; one with neither,
// as a mistyped code gives, is named.
TEST_P(StationPresenceTest, AStationWithNeitherProfileNorOrdersIsNamed) {
  testing::insertRow(db(), QStringLiteral("dxl022"), {{QStringLiteral("cgsh"), Value(QStringLiteral("01"))}});
  testing::insertRow(db(), QStringLiteral("dxl013"),
                     {{QStringLiteral("cgsh"), Value(QStringLiteral("02"))}, {QStringLiteral("nsxh"), Value(1)}});
  EXPECT_EQ(noteFor("01"), QString());
  EXPECT_EQ(noteFor("02"), QString());
  EXPECT_EQ(noteFor("99"), u"服务站 99 在数据库中没有站点档案");
  // "0" begins both stored codes, so a lookup that matched part of a code would fail here.
  EXPECT_EQ(noteFor("0"), u"服务站 0 在数据库中没有站点档案");
}

TEST_P(StationPresenceTest, AFailedReadIsAnError) {
  ASSERT_GE(db().execute(QStringLiteral("DROP TABLE dxl013")), 0) << db().lastError().toStdString();
  const Result<QString> note = readStationNote(db(), QStringLiteral("01"));
  ASSERT_FALSE(note);
  EXPECT_TRUE(note.message().contains(u"dxl013")) << note.message().toStdString();
}

}  // namespace

XL314_DATABASE_TEST_SUITE(StationPresenceTest);

}  // namespace xl
