#include "maintenance/change_log.h"
#include "save_fixture.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// Two workstations on one database: A and B each generate the current month
// on their own connection, type a correction and save. B's save runs at every
// point of A's save, before its first statement, before each statement and
// after its commit.
class ConcurrentSaves : public testing::SaveTest {
protected:
  struct Workstation {
    std::unique_ptr<SqlConnection> sqlca;
    ScriptedHost services;
    std::unique_ptr<ReportWindow> window;
  };

  // The station as SetUp made it, with the month generated and saved once,
  // so that a fresh generation holds the figures as stored.
  void resetStation() {
    // As a save makes the log: before its transaction and inside it.
    ASSERT_TRUE(ensureChangeLog(db()) && db().beginWrite() && ensureChangeLog(db()) && db().commit())
        << db().lastError().toStdString();
    for (const char* table : {"dxl022", "dxl023", "xl314_change_log"})
      ASSERT_GE(db().execute(u"DELETE FROM "_s + QLatin1String(table)), 0) << db().lastError().toStdString();
    insertStation();
    Workstation first;
    generate(first);
    first.window->ue_update();
    ASSERT_EQ(first.services.messages(), QStringList());
  }

  void generate(Workstation& station) {
    if (!station.sqlca) {
      station.sqlca = openSecondConnection();
      ASSERT_TRUE(station.sqlca);
    }
    station.window = std::make_unique<ReportWindow>(host, *station.sqlca, station.services);
    station.window->setCommands(testing::windowCommands());
    station.window->open();
    station.services.messageAnswers = {1};
    station.services.dialogAnswers = {0};
    station.window->setSle1Text(host.gs_dqn);
    station.window->setSle2Text(host.gs_dqy);
    station.window->cb_1_clicked();
    ASSERT_EQ(station.window->values().ii_fs.value(), 1);
    station.services.calls.clear();
  }

  // A save that meets the other's open transaction gives up at once instead
  // of waiting for it: the other cannot go on while this one waits.
  void doNotWait(SqlConnection& sqlca) {
    if (GetParam() == Dialect::Sqlite) {
      ASSERT_TRUE(sqlca.selectRow(u"PRAGMA busy_timeout = 0"_s));
      return;
    }
    auto setting = std::make_shared<bool>(false);
    sqlca.setStatementHook([&sqlca, setting](const QString&) {
      if (*setting || !sqlca.inTransaction()) return;
      *setting = true;
      sqlca.execute(u"SET LOCAL lock_timeout = '10ms'"_s);
      *setting = false;
    });
  }

  bool saved(const Workstation& station) {
    return station.services.messages().isEmpty() && station.services.statusMessages.size() == 1;
  }

  Value stored(const QString& sql) {
    const auto row = db().selectRow(sql);
    EXPECT_TRUE(row) << db().lastError().toStdString();
    return row ? valueFromSql(row->at(0), SqlType::Decimal) : Value();
  }

  int logged(const QString& column, const QString& value) {
    const auto row = db().selectRow(u"SELECT count(*) FROM xl314_change_log WHERE column_name = ? AND new_value = ?"_s,
                                    {column, value});
    EXPECT_TRUE(row) << db().lastError().toStdString();
    return row ? row->at(0).toInt() : -1;
  }
};

struct Correction {
  int form;
  const char* column;
  const char* text;
};

// Each interleaving ends in complete saves or refusals, never a mix: every
// correction of a save that succeeded is stored and logged, none of one that
// was refused, the record's profile copies are the profile's figures and the
// month's hours add up.
TEST_P(ConcurrentSaves, EveryInterleavingEndsInCompleteSavesOrRefusals) {
  struct Case {
    const char* name;
    Correction a;
    Correction b;
    bool overlapping;
  };
  const Case cases[] = {{"overlapping columns", {4, "nscxcby", "11"}, {4, "nscxcby", "13"}, true},
                        {"disjoint columns", {4, "nscxcby", "11"}, {1, "njdslgr", "9"}, false}};
  for (const Case& c : cases) {
    for (int pause = 0;; ++pause) {
      SCOPED_TRACE(std::string(c.name) + ", B at statement " + std::to_string(pause) + " of A");
      resetStation();
      if (HasFatalFailure()) return;
      Workstation a;
      Workstation b;
      generate(a);
      generate(b);
      if (HasFatalFailure()) return;
      ASSERT_TRUE(a.window->form(c.a.form).enterText(1, c.a.column, c.a.text));
      ASSERT_TRUE(b.window->form(c.b.form).enterText(1, c.b.column, c.b.text));
      doNotWait(*b.sqlca);

      bool bRan = false;
      auto saveB = [&] {
        bRan = true;
        b.window->ue_update();
      };
      int statement = 0;
      if (pause == 0) saveB();
      a.sqlca->setStatementHook([&](const QString&) {
        if (++statement == pause) saveB();
      });
      a.window->ue_update();
      a.sqlca->setStatementHook({});
      const bool after = !bRan;
      if (after) saveB();

      const bool aSaved = saved(a);
      const bool bSaved = saved(b);
      EXPECT_TRUE(aSaved || bSaved) << "A: " << a.services.messages().join(u' ').toStdString()
                                    << " B: " << b.services.messages().join(u' ').toStdString();
      if (c.overlapping) {
        EXPECT_NE(aSaved, bSaved);
      }
      for (const auto& [station, correction, ok] : {std::tuple{&a, c.a, aSaved}, std::tuple{&b, c.b, bSaved}}) {
        const QString table = correction.form <= 2 ? u"dxl022"_s : u"dxl023"_s;
        const Value value = stored(u"SELECT %1 FROM %2 WHERE cgsh = '01'%3"_s.arg(
            QLatin1String(correction.column), table, table == u"dxl023" ? u" AND cyf = '05'"_s : QString()));
        const bool holds = value.toDecimal().sameAs(*Decimal::parse(QString::fromLatin1(correction.text)));
        EXPECT_EQ(holds, ok) << correction.column;
        EXPECT_EQ(logged(QLatin1String(correction.column), QLatin1String(correction.text)), ok ? 1 : 0);
        if (!ok) {
          EXPECT_EQ(station->services.messages().size(), 1);
        }
      }
      EXPECT_TRUE(stored(u"SELECT p.njdslgr - r.njdslgr FROM dxl022 p JOIN dxl023 r ON r.cgsh = p.cgsh "
                         "WHERE r.cyf = '05'"_s)
                      .toDecimal()
                      .sameAs(Decimal(0)));
      EXPECT_TRUE(stored(u"SELECT nscxgsc - (nscxcby + nscxcyb + nscxcbj) FROM dxl023 WHERE cyf = '05'"_s)
                      .toDecimal()
                      .sameAs(Decimal(0)));
      if (after) break;
    }
  }
}

// B saves a head count, then A, which loaded the month before, saves an
// hour correction: A's report was made with the old head count and is
// refused as a whole, naming the figure and what B stored.
TEST_P(ConcurrentSaves, AReportMadeWithAHeadCountSavedMeanwhileIsRefused) {
  resetStation();
  Workstation a;
  Workstation b;
  generate(a);
  generate(b);
  if (HasFatalFailure()) return;
  const QString before = testing::fullDump(db());
  ASSERT_TRUE(b.window->dw_1().enterText(1, "njdslgr", "9"));
  b.window->ue_update();
  ASSERT_TRUE(saved(b)) << b.services.messages().join(u' ').toStdString();
  const QString afterB = testing::fullDump(db());
  ASSERT_NE(afterB, before);

  ASSERT_TRUE(a.window->dw_4().enterText(1, "nscxcby", "11"));
  a.window->ue_update();
  EXPECT_EQ(a.services.messages(),
            QStringList{u"月报已被其他用户修改（人员情况：01 熟练工人 njdslgr 现为 9.0），请重新载入后再保存"_s});
  EXPECT_EQ(testing::fullDump(db()), afterB);
  EXPECT_TRUE(a.window->dw_4().isModified());
}

XL314_DATABASE_TEST_SUITE(ConcurrentSaves);

}  // namespace
}  // namespace xl
