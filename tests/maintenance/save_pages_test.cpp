#include "maintenance/save_pages.h"
#include "save_fixture.h"

#include <QRegularExpression>
#include <functional>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

using testing::fullDump;

class SavePages : public testing::SaveTest {
protected:
  // A message box of the save: title, text, OK only, and its detail text.
  QString box(const QString& text, const QString& detail = {}) {
    QString call = u"messageBox 提示信息|"_s + text + u"|Ok|1"_s;
    return detail.isEmpty() ? call : call + u'|' + detail;
  }
  QStringList messageCalls() const {
    QStringList boxes;
    for (const QString& call : services.calls)
      if (call.startsWith(u"messageBox ")) boxes << call;
    return boxes;
  }
  // A statement of the test's own that must succeed.
  void run(const QString& sql) {
    ASSERT_GE(db().execute(sql), 0) << sql.toStdString() << db().lastError().toStdString();
  }

  // A column that only `form` saves, changed in it to another value than
  // stored (where the generation changed none, the test changes one): a
  // fault on that column hits the form's own save.
  QString ownChangedColumn(int form) {
    PageForm& saved = window->form(form);
    QStringList changed;
    for (const PageForm::Change& change : saved.changes()) changed << change.column;
    const QStringList copies{u"njdslgr"_s, u"nbjslgr"_s,  u"nslnl"_s,    u"njdbslgr"_s, u"nbjbslgr"_s, u"nbslnl"_s,
                             u"njdxtgr"_s, u"nbjxtgr"_s,  u"nxtnl"_s,    u"nfscxry"_s,  u"nywjd"_s,    u"njdgw"_s,
                             u"nbjgw"_s,   u"nysjjdgw"_s, u"nysjbjgw"_s, u"ntcw"_s};
    QStringList own;
    for (const FormColumn& column : saved.definition().columns) {
      if (!column.updatable || !column.constant.isEmpty() || copies.contains(column.name)) continue;
      bool elsewhere = false;
      for (int other = 3; other <= kSavedForms; ++other)
        if (other != form && window->form(other).definition().column(column.name)) elsewhere = true;
      if (elsewhere) continue;
      if (changed.contains(column.name)) return column.name;
      own << column.name;
    }
    if (own.isEmpty()) return {};
    const Decimal shown = saved.itemDecimal(1, own.front());
    EXPECT_TRUE(saved.setItem(1, own.front(), Value(shown.isNull() ? Decimal(1) : shown + Decimal(1))));
    return own.front();
  }

  // A trigger that refuses an update of `column` of `table` with a message of its own.
  void refuseUpdate(const QString& table, const QString& column) {
    if (GetParam() == Dialect::Sqlite) {
      run(u"CREATE TRIGGER refuse BEFORE UPDATE OF %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused %1'); END"_s.arg(column,
                                                                                                                table));
      return;
    }
    run(u"CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'refused %', TG_ARGV[0]; END$$"_s);
    run(u"CREATE TRIGGER refuse BEFORE UPDATE OF %1 ON %2 FOR EACH ROW EXECUTE FUNCTION refuse('%1')"_s.arg(column,
                                                                                                            table));
  }
  void dropRefusal(const QString& table) {
    run(GetParam() == Dialect::Sqlite ? u"DROP TRIGGER refuse"_s : u"DROP TRIGGER refuse ON %1"_s.arg(table));
  }
  // A change of the monthly record that is refused only when it is committed.
  void refuseAtCommit() {
    if (GetParam() == Dialect::Sqlite) {
      run(u"PRAGMA foreign_keys = ON"_s);
      run(u"CREATE TABLE commit_guard (ref integer REFERENCES dxl022 (cgsh) DEFERRABLE INITIALLY DEFERRED)"_s);
      run(u"CREATE TRIGGER refuse AFTER UPDATE ON dxl023 BEGIN INSERT INTO commit_guard VALUES ('none'); END"_s);
      return;
    }
    run(u"CREATE OR REPLACE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS "
        "$$BEGIN RAISE EXCEPTION 'refused at commit'; END$$"_s);
    run(u"CREATE CONSTRAINT TRIGGER refuse AFTER UPDATE ON dxl023 DEFERRABLE INITIALLY DEFERRED "
        "FOR EACH ROW EXECUTE FUNCTION refuse()"_s);
  }
  void dropCommitRefusal() {
    dropRefusal(u"dxl023"_s);
    if (GetParam() == Dialect::Sqlite) {
      run(u"DROP TABLE commit_guard"_s);
      run(u"PRAGMA foreign_keys = OFF"_s);
    }
  }
};

TEST_P(SavePages, StoresThePagesAndTheProfileCopiesInTheCurrentMonthsRecord) {
  openReport(db());
  correct();
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList());
  ASSERT_EQ(services.statusMessages.size(), 1);
  EXPECT_TRUE(QRegularExpression(u"^月报已保存 \\d\\d:\\d\\d:\\d\\d$"_s).match(services.statusMessages[0]).hasMatch())
      << services.statusMessages[0].toStdString();
  EXPECT_FALSE(db().inTransaction());
  for (int form = 1; form <= kSavedForms; ++form) EXPECT_FALSE(window->form(form).isModified()) << form;

  // The typed corrections, their recalculated figures and the profile copies.
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);
  EXPECT_EQ(storedInCurrentRecord("npdi").toText(), u"4"_s);
  EXPECT_TRUE(storedInCurrentRecord("nscxgsc").toDecimal().sameAs(window->values().id_c));
  EXPECT_TRUE(storedInCurrentRecord("nscxgsc1").toDecimal().sameAs(window->values().id_c + 100));
  EXPECT_EQ(storedInCurrentRecord("njdslgr").toText(), u"3.5"_s);
  EXPECT_EQ(storedInCurrentRecord("nywjd").toText(), u"3"_s);
  EXPECT_EQ(storedInCurrentRecord("njdgw").toText(), u"7"_s);
  EXPECT_EQ(storedInCurrentRecord("nbjgw").toText(), u"2"_s);
  EXPECT_EQ(storedInCurrentRecord("ntcw").toText(), u"5"_s);
  EXPECT_TRUE(storedInCurrentRecord("nysjbjgw").isNull());  // NULL binds as NULL

  // A second save rewrites the profile copies only, and says nothing.
  run(u"UPDATE dxl023 SET njdgw = 1, nscxcby = 1 WHERE cyf = '05'"_s);
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList());
  EXPECT_EQ(storedInCurrentRecord("njdgw").toText(), u"7"_s);
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"1"_s);
}

TEST_P(SavePages, TheSavedReportIsTheStoredReportOfTheMonth) {
  openReport(db());
  ASSERT_TRUE(window->dw_4().enterText(1, "nscxcby", "12.5"));
  const std::vector<std::pair<int, QString>> shown{{4, u"nscxcby"_s}, {4, u"nscxgsc"_s}, {4, u"nscxgsc1"_s},
                                                   {4, u"zgs"_s},     {4, u"ldxl"_s},    {3, u"rwxsj"_s},
                                                   {6, u"zgs"_s},     {2, u"njdgw"_s}};
  QStringList generated;
  for (const auto& [form, name] : shown) generated << window->form(form).displayText(1, name);
  window->ue_update();

  openReport(db(), false);
  QStringList reloaded;
  for (const auto& [form, name] : shown) reloaded << window->form(form).displayText(1, name);
  EXPECT_EQ(reloaded, generated);
  EXPECT_EQ(window->dw_4().item(1, u"nscxcby"_s).toText(), u"12.5"_s);
}

TEST_P(SavePages, RefusalsBeforeTheFirstWrite) {
  const QString before = fullDump(db());
  // Right after the window opened no report is loaded: nothing happens.
  openWindow();
  services.calls.clear();
  window->ue_update();
  EXPECT_EQ(services.calls, QStringList());

  // A station without a profile row.
  run(u"DELETE FROM dxl022"_s);
  const QString withoutProfile = fullDump(db());
  openReport(db());
  savePages(*window);
  EXPECT_EQ(messageCalls(), QStringList{box(u"请维护月报固定信息及参数"_s)});
  EXPECT_EQ(fullDump(db()), withoutProfile);
  EXPECT_FALSE(db().inTransaction());
  EXPECT_NE(before, withoutProfile);
}

TEST_P(SavePages, WithoutTheCurrentMonthsRecordPage2FailsEvenUnchanged) {
  openReport(db());
  run(u"DELETE FROM dxl023 WHERE cyf = '05'"_s);
  const QString before = fullDump(db());
  ASSERT_FALSE(window->dw_1().isModified());
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList{box(u"第二页更新失败！"_s, u"没有本月 (2003年05月) 的月报记录"_s)});
  EXPECT_EQ(fullDump(db()), before);
}

TEST_P(SavePages, AStoredEarlierMonthCopiesTheProfileIntoTheCurrentMonth) {
  openWindow();
  press(u"2003"_s, u"04"_s);
  ASSERT_EQ(window->values().ii_fs.value(), 0);
  for (int form = 1; form <= kSavedForms; ++form) EXPECT_FALSE(window->form(form).isModified()) << form;
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList());
  EXPECT_EQ(storedInCurrentRecord("njdgw").toText(), u"4"_s);
  const auto april = db().selectRow(u"SELECT njdgw FROM dxl023 WHERE cyf = '04'"_s);
  ASSERT_TRUE(april);
  EXPECT_TRUE(april->at(0).isNull());
}

// Each failure point of the save in turn: its message, shown while the
// transaction is still open (after the rollback for the commit), and the
// database afterwards exactly as before. The changes stay marked, so the
// same save succeeds once the fault is gone.
TEST_P(SavePages, EveryFailurePointRollsEverythingBack) {
  openReport(db());
  correct();
  struct FailurePoint {
    QString message;
    QString table;
    QString column;  // empty: the commit
    bool withDetail = true;
  };
  // The database's own words for the refusal.
  const QString refused = u"refused"_s;
  const QString refusedAtCommit = GetParam() == Dialect::Sqlite ? u"FOREIGN KEY constraint failed"_s : refused;
  std::vector<FailurePoint> points{{u"第二页更新失败！"_s, u"dxl022"_s, u"njdslgr"_s},
                                   {u"第三页更新失败！"_s, u"dxl022"_s, u"njdgw"_s},
                                   {u"第三页更新失败！"_s, u"dxl023"_s, u"ntcw"_s},
                                   {u"第四页更新失败！"_s, u"dxl023"_s, ownChangedColumn(3)},
                                   {u"第五页更新失败！"_s, u"dxl023"_s, u"nscxcby"_s, false},
                                   {u"第六页更新失败！"_s, u"dxl023"_s, ownChangedColumn(5)},
                                   {u"第七页更新失败！"_s, u"dxl023"_s, ownChangedColumn(6)},
                                   {u"第八页更新失败！"_s, u"dxl023"_s, ownChangedColumn(7)},
                                   {u"更新失败!"_s, u"dxl023"_s, QString()}};
  for (const FailurePoint& point : points) {
    SCOPED_TRACE((point.message + u' ' + point.column).toStdString());
    if (point.column.isEmpty())
      refuseAtCommit();
    else
      refuseUpdate(point.table, point.column);
    const QString before = fullDump(db());
    services.calls.clear();
    openAtMessage.clear();
    window->ue_update();

    const QStringList boxes = messageCalls();
    ASSERT_EQ(boxes.size(), 1);
    const QStringList parts = boxes[0].mid(11).split(u'|');
    EXPECT_EQ(parts.mid(0, 4), (QStringList{u"提示信息"_s, point.message, u"Ok"_s, u"1"_s}));
    if (point.withDetail)
      EXPECT_TRUE(parts.size() == 5 && parts[4].contains(point.column.isEmpty() ? refusedAtCommit : refused))
          << boxes[0].toStdString();
    else
      EXPECT_EQ(parts.size(), 4) << boxes[0].toStdString();
    EXPECT_EQ(openAtMessage, QList<bool>{!point.column.isEmpty()});
    EXPECT_FALSE(db().inTransaction());
    EXPECT_TRUE(services.statusMessages.isEmpty());
    EXPECT_EQ(fullDump(db()), before);

    if (point.column.isEmpty())
      dropCommitRefusal();
    else
      dropRefusal(point.table);
  }
  for (int form = 1; form <= kSavedForms; ++form) EXPECT_TRUE(window->form(form).isModified()) << form;

  services.calls.clear();
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList());
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);
  EXPECT_EQ(storedInCurrentRecord("njdgw").toText(), u"7"_s);
}

// Another workstation writing: SQLite refuses the save its write lock at the
// start; PostgreSQL stops waiting for the locked profile row at page 2. Either
// way the save fails at its first page, stores nothing, and succeeds once the
// other writer is done.
TEST_P(SavePages, ASecondWriterMakesTheSaveFailAtItsStart) {
  openReport(db());
  correct();
  std::unique_ptr<SqlConnection> other = openSecondConnection();
  ASSERT_TRUE(other);
  ASSERT_TRUE(other->beginWrite());
  ASSERT_EQ(other->execute(u"UPDATE dxl022 SET ntcw = 5"_s), 1);
  const QString before = fullDump(*other);
  window->ue_update();
  const QStringList boxes = messageCalls();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith(box(u"第二页更新失败！"_s) + u'|')) << boxes[0].toStdString();
  const QString reason = GetParam() == Dialect::Sqlite ? u"database is locked"_s : u"lock timeout"_s;
  EXPECT_TRUE(boxes[0].contains(reason)) << boxes[0].toStdString();
  EXPECT_FALSE(db().inTransaction());
  ASSERT_TRUE(other->rollback());
  EXPECT_EQ(fullDump(db()), before);

  services.calls.clear();
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList());
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);
}

// A database that takes no writes, a SQLite file in a read-only folder or a
// standby server: the month generates, the save says why it cannot run and
// stores nothing, and the file keeps its rollback journal.
TEST_P(SavePages, ADatabaseWithoutWritesGeneratesButRefusesTheSave) {
  const QString before = fullDump(db());
  QString unavailable;
  const std::unique_ptr<SqlConnection> readOnly = openConnectionWithoutWrites(&unavailable);
  if (!readOnly && !unavailable.isEmpty()) GTEST_SKIP() << unavailable.toStdString();
  ASSERT_TRUE(readOnly);
  openReport(*readOnly);
  correct();
  window->ue_update();
  const QStringList boxes = messageCalls();
  ASSERT_EQ(boxes.size(), 1);
  const QString why = GetParam() == Dialect::Sqlite ? u"数据库为只读"_s : u"备用服务器"_s;
  EXPECT_TRUE(boxes[0].startsWith(u"messageBox 提示信息|月报未保存："_s) && boxes[0].contains(why))
      << boxes[0].toStdString();
  EXPECT_FALSE(readOnly->inTransaction());
  EXPECT_EQ(fullDump(*readOnly), before);
  if (GetParam() == Dialect::Sqlite) {
    const auto mode = readOnly->selectRow(u"PRAGMA journal_mode"_s);
    ASSERT_TRUE(mode);
    EXPECT_EQ(mode->at(0).toString(), u"delete"_s);
  }
  window.reset();
}

// The server ends the host connection half-way through the save: the save
// fails with its page's message and nothing is stored. The save is not run
// again by itself: the user's next save connects again, says so, and stores
// the corrections.
TEST_P(SavePages, AConnectionLostDuringTheSaveStoresNothing) {
  if (GetParam() != Dialect::Postgres) GTEST_SKIP() << "an embedded database has no server to lose";
  std::unique_ptr<SqlConnection> sqlca = openSecondConnection();
  ASSERT_TRUE(sqlca);
  openReport(*sqlca);
  correct();
  const QString column = ownChangedColumn(5);
  run(u"CREATE FUNCTION end_connection() RETURNS trigger LANGUAGE plpgsql AS "
      "$$BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); RETURN NEW; END$$"_s);
  run(u"CREATE TRIGGER end_connection BEFORE UPDATE OF %1 ON dxl023 FOR EACH ROW EXECUTE FUNCTION end_connection()"_s
          .arg(column));
  const QString before = fullDump(db());
  window->ue_update();
  QStringList boxes = messageCalls();
  ASSERT_EQ(boxes.size(), 1);
  EXPECT_TRUE(boxes[0].startsWith(box(u"第六页更新失败！"_s) + u'|')) << boxes[0].toStdString();
  EXPECT_FALSE(sqlca->inTransaction());
  EXPECT_EQ(fullDump(db()), before);

  EXPECT_TRUE(boxes[0].contains(u"与数据库的连接已断开"_s)) << boxes[0].toStdString();

  std::vector<bool> reconnects;
  sqlca->setReconnectHook([&](bool reconnected) { reconnects.push_back(reconnected); });
  run(u"DROP TRIGGER end_connection ON dxl023"_s);
  EXPECT_EQ(fullDump(db()), before);
  services.calls.clear();
  window->ue_update();
  EXPECT_EQ(messageCalls(), QStringList());
  EXPECT_EQ(reconnects, std::vector<bool>{true});
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);
  window.reset();
}

XL314_DATABASE_TEST_SUITE(SavePages);

}  // namespace
}  // namespace xl
