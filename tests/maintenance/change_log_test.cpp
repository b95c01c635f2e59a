#include "maintenance/change_log.h"
#include "save_fixture.h"

#include <QSysInfo>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

class ChangeLog : public testing::SaveTest {};

// Two saves of corrections: each changed figure is one entry, newest first,
// with its old and new value and who saved it from where; the figures a
// save wrote unchanged are none.
TEST_P(ChangeLog, EachSaveRecordsTheFiguresItChanged) {
  const auto none = readChangeLog(db(), u"01"_s, u"2003"_s, u"05"_s);
  ASSERT_TRUE(none);
  EXPECT_TRUE(none->empty());

  openReport(db());
  ASSERT_TRUE(window->dw_1().enterText(1, "njdslgr", "3.5"));
  window->ue_update();
  ASSERT_EQ(services.messages(), QStringList());
  openReport(db());
  ASSERT_TRUE(window->dw_1().enterText(1, "njdslgr", "4"));
  window->ue_update();
  ASSERT_EQ(services.messages(), QStringList());

  const auto history = readChangeLog(db(), u"01"_s, u"2003"_s, u"05"_s, u"njdslgr"_s);
  ASSERT_TRUE(history) << db().lastError().toStdString();
  ASSERT_EQ(history->size(), 2u);
  const ChangeLogEntry& last = history->at(0);
  EXPECT_EQ(QStringList({last.table, last.oldValue, last.newValue}), QStringList({u"dxl022"_s, u"3.5"_s, u"4"_s}));
  EXPECT_EQ(QStringList({history->at(1).oldValue, history->at(1).newValue}), QStringList({u"3"_s, u"3.5"_s}));
  EXPECT_GE(last.changedAt, history->at(1).changedAt);
  EXPECT_EQ(last.hostName, QSysInfo::machineHostName());
  EXPECT_FALSE(last.osUser.isEmpty());
  EXPECT_EQ(last.databaseUser.isEmpty(), GetParam() == Dialect::Sqlite);

  // The first save also stored the generated figures of the month; the
  // second, which generated the same, changed only the head count.
  const auto month = readChangeLog(db(), u"01"_s, u"2003"_s, u"05"_s);
  ASSERT_TRUE(month);
  ASSERT_GT(month->size(), 2u);
  EXPECT_EQ(month->at(0).column, u"njdslgr"_s);
  EXPECT_NE(month->at(1).changedAt, month->at(0).changedAt);
  EXPECT_TRUE(readChangeLog(db(), u"01"_s, u"2003"_s, u"04"_s)->empty());
}

XL314_DATABASE_TEST_SUITE(ChangeLog);

}  // namespace
}  // namespace xl
