#pragma once

#include "insight/month_comparison.h"
#include "support/report_window_fixture.h"
#include "support/result_assertions.h"

namespace xl::testing {

// Station "01" of report type 1, with the labour income of stored months.
class MonthComparisonTest : public ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped()) return;
    insertProfile({{"lbs", 1}});
  }
  // Labour income C, G and I of a month's record (page 6).
  void insertIncome(const QString& year, const QString& month, const char* c) {
    insertRecord(year, month, {{"ngssrc", c}, {"ngssrg", "0"}, {"ngssri", "0"}});
  }
  MonthComparison compare(int page) {
    const Result<MonthComparison> comparison = compareMonths(*window, page);
    EXPECT_TRUE(succeeded(comparison));
    return comparison.value_or(MonthComparison());
  }
  static const ComparedFigure& figure(const MonthComparison& comparison, const QString& field) {
    for (const ComparedFigure& f : comparison.figures)
      if (f.field == field) return f;
    ADD_FAILURE() << field.toStdString();
    static const ComparedFigure none;
    return none;
  }
};

}  // namespace xl::testing
