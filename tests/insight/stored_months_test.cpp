#include "insight/stored_report.h"
#include "support/report_window_fixture.h"
#include "support/result_assertions.h"

#include <QStringList>

namespace xl::testing {
namespace {

// Station "01" counting by model group, with two named groups and the
// records of February and April 2003 but none of March.
class StoredMonthsTest : public ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped()) return;
    insertProfile({{"lbs", 0}, {"nywjd", 2}, {"njdgw", 3}});
    insertGroup("1", "轿车");
    insertGroup("6", "其它");
    insertRecord("2003", "02",
                 {{"ngzr", 20}, {"njd", 40}, {"nbj", 4}, {"njd1", 12}, {"ngssrc", "100.50"}, {"nscxgsc", "30"}});
    insertRecord("2003", "04",
                 {{"ngzr", 22}, {"njd", 55}, {"nbj", 9}, {"njd1", 17}, {"ngssrc", "250"}, {"nscxgsc", "41.5"}});
  }

  Result<std::vector<std::unique_ptr<StoredReport>>> load(const std::vector<ReportMonth>& months) {
    return StoredReport::load(host, db(), months);
  }

  // Everything the window's pages 2 to 8 show: each field's text and each
  // named object's text and visibility, form by form.
  static QStringList shown(ReportWindow& w) {
    QStringList lines;
    for (int number = 1; number < ReportWindow::kPages; ++number) {
      const PageForm& form = w.form(number);
      lines << QStringLiteral("dw_%1 rows %2").arg(number).arg(form.rowCount());
      for (const LayoutCell& cell : form.definition().layout) {
        if (cell.name.isEmpty()) continue;
        QString line = QStringLiteral("dw_%1 %2 %3").arg(number).arg(cell.name, form.objectText(cell.name));
        if (!form.objectVisible(cell.name)) line += QStringLiteral(" hidden");
        if (cell.kind == LayoutCell::Kind::Field) line += u' ' + form.displayText(1, cell.name);
        lines << line;
      }
    }
    return lines;
  }
};

// The months read together show each what the window shows when the user
// asks for that month alone, and a month without a record among them has
// no report.
TEST_P(StoredMonthsTest, EachMonthShowsWhatTheWindowShowsForItAlone) {
  const auto loaded = load({{"2003", "04"}, {"2003", "03"}, {"2003", "02"}});
  ASSERT_TRUE(succeeded(loaded));
  ASSERT_EQ(loaded->size(), 3u);
  EXPECT_EQ((*loaded)[1], nullptr) << "March has no record";
  for (const auto& [index, month] : {std::pair{0, "04"}, std::pair{2, "02"}}) {
    SCOPED_TRACE(month);
    const std::unique_ptr<StoredReport>& report = (*loaded)[static_cast<size_t>(index)];
    ASSERT_NE(report, nullptr);
    openWindow();
    press("2003", month);
    ASSERT_TRUE(window->figuresComplete());
    EXPECT_EQ(shown(report->window()), shown(*window));
    EXPECT_EQ(report->window().values().ii_zs.toString(), window->values().ii_zs.toString());
  }
  EXPECT_EQ(shownNumber((*loaded)[0]->window().form(5), "ngssrc").toString(), "250");
  EXPECT_EQ(shownNumber((*loaded)[2]->window().form(5), "ngssrc").toString(), "100.5");
}

// However many months are asked for, the statements are the same: the
// records of all of them are read by one.
TEST_P(StoredMonthsTest, MoreMonthsReadWithTheSameStatements) {
  auto statementsFor = [this](const std::vector<ReportMonth>& months) {
    int statements = 0;
    db().setStatementHook([&](const QString&) { ++statements; });
    const auto loaded = load(months);
    db().setStatementHook({});
    EXPECT_TRUE(succeeded(loaded));
    return statements;
  };
  std::vector<ReportMonth> year{{"2002", "05"}};
  while (year.size() < 12) year.push_back(year.back().next());
  EXPECT_EQ(statementsFor(year), statementsFor({{"2003", "02"}}))
      << "the year holds two stored months, the single month one";
}

// A read that fails while the months are read together makes them all an
// error that names its cause: no month passes for one without a record or
// with unnamed groups. Each table dropped is read before those dropped
// earlier, so that its failure is the first.
TEST_P(StoredMonthsTest, AFailedReadIsAnErrorForEveryMonth) {
  for (const char* table : {"dxl024", "dxl023", "dxl022"}) {
    SCOPED_TRACE(table);
    ASSERT_GE(db().execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table))), 0);
    const auto loaded = load({{"2003", "02"}, {"2003", "03"}, {"2003", "04"}});
    ASSERT_FALSE(loaded);
    EXPECT_TRUE(loaded.message().contains(QLatin1String(table))) << loaded.message().toStdString();
  }
}

XL314_DATABASE_TEST_SUITE(StoredMonthsTest);

}  // namespace
}  // namespace xl::testing
