/*
 * Runs the headless report with typed entries and a save, then checks the stored record, the
 * messages and the number of notices. SetUp stores April, whose figures carry into the year to
 * date, and May, the row that a save updates. The first test follows corrections into the database
 * and back out through a second run; the others show that a refused entry or a failed page update
 * is counted as a notice.
 */
#include "app/headless_report.h"
#include "support/report_window_fixture.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

// xl314 report --generate --set ... --save for the station "01", whose current
// period is May 2003.
class ReportSaveCommand : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}, {"njdgw", 4}});
    // The saved nscxgsc1 of May must be May's nscxgsc plus this 100.
    insertRecord("2003", "04", {{"nscxgsc1", "100.0"}});
    insertRecord("2003", "05", {{"ngzr", "20.0"}});
  }

  // Hands back the report itself, so that a test can still look into its window after the run. The
  // messages are cleared first and belong to the latest run alone.
  std::unique_ptr<HeadlessReport> run(bool generate, std::vector<FieldEntry> entries, bool save = true) {
    messages.clear();
    return std::make_unique<HeadlessReport>(host, db(), ReportRequest{u"2003"_s, u"05"_s, generate, entries, save},
                                            stream);
  }

  QString messages;
  // Declared after messages, whose address it takes.
  QTextStream stream{&messages};
};

TEST_P(ReportSaveCommand, TypedCorrectionsAreRecalculatedSavedAndShownAsTheStoredReport) {
  // The entries belong to two forms: nscxcby and npdi to dw_4, njdgw to dw_2.
  auto report = run(true, {{u"nscxcby"_s, u"12.5"_s}, {u"npdi"_s, u"3"_s}, {u"njdgw"_s, u"6"_s}});
  EXPECT_EQ(report->notices(), 0) << messages.toStdString();
  EXPECT_TRUE(messages.contains(u"月报已保存 "_s)) << messages.toStdString();
  // Read after the entries were applied, so the stored totals are compared with the recalculated
  // hours.
  const Decimal hoursC = report->window().values().id_c;
  EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), u"12.5"_s);
  EXPECT_EQ(storedInCurrentRecord("njdgw").toText(), u"6"_s);
  EXPECT_EQ(storedInCurrentRecord("nscxgsc").toText(), hoursC.toString());
  EXPECT_EQ(storedInCurrentRecord("nscxgsc1").toText(), (hoursC + 100).toString());

  // This run neither generates nor saves, so the values it shows must come from the database.
  report = run(false, {}, false);
  EXPECT_EQ(report->window().values().ii_fs.value(), 0);
  EXPECT_EQ(report->window().dw_4().item(1, u"nscxcby"_s).toText(), u"12.5"_s);
  EXPECT_EQ(report->window().dw_4().item(1, u"npdi"_s).toText(), u"3"_s);
  EXPECT_EQ(report->window().dw_2().item(1, u"njdgw"_s).toText(), u"6"_s);
}

TEST_P(ReportSaveCommand, ARefusedEntryNamesColumnAndValueAndSavesNothing) {
  // The refused entry stands last in each list, where the loop picks it up for the expected
  // message. The first list has a valid entry before it, to show that this one is not saved
  // either.
  const std::vector<FieldEntry> refused[] = {
      {{u"nscxcby"_s, u"12.5"_s}, {u"npdi"_s, u"1.25"_s}},  // two fraction digits where the mask holds one
      {{u"nscxcby"_s, u"abc"_s}},
      {{u"nscxgsc"_s, u"5"_s}},  // a total, not an entry field
      {{u"unknown"_s, u"1"_s}},
  };
  for (const std::vector<FieldEntry>& entries : refused) {
    const FieldEntry& last = entries.back();
    SCOPED_TRACE((last.column + u'=' + last.text).toStdString());
    auto report = run(true, entries);
    EXPECT_EQ(report->notices(), 1);
    EXPECT_TRUE(messages.contains(u"字段 %1 不接受录入值 \"%2\""_s.arg(last.column, last.text)))
        << messages.toStdString();
    EXPECT_FALSE(messages.contains(u"月报已保存"_s));
    // The column was never filled, so its text is empty; 12.5 here would mean a partial save.
    EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), QString());
  }
  // A stored report takes no typing.
  auto report = run(false, {{u"nscxcby"_s, u"12.5"_s}});
  EXPECT_EQ(report->notices(), 1);
}

TEST_P(ReportSaveCommand, APageFailureIsANotice) {
  // Without the month's record the profile copy of page 2 changes no row.
  ASSERT_EQ(db().execute(u"DELETE FROM dxl023 WHERE cyf = '05'"_s), 1);
  // With no entries to refuse, the notice has to come from the save.
  auto report = run(true, {});
  EXPECT_EQ(report->notices(), 1);
  EXPECT_TRUE(messages.contains(u"第二页更新失败！"_s)) << messages.toStdString();
}

XL314_DATABASE_TEST_SUITE(ReportSaveCommand);

}  // namespace
}  // namespace xl
