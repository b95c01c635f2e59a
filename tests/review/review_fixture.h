#pragma once

#include "review/report_review.h"
#include "support/report_window_fixture.h"
#include "support/result_assertions.h"

#include <algorithm>

namespace xl::testing {

// A report window on station "01", current period May 2003, whose review
// is read after the date of the generation.
class ReviewTest : public ReportWindowTest {
protected:
  // Shows the stored report of the month.
  void show(const QString& year, const QString& month) {
    if (!window) openWindow();
    press(year, month);
  }
  // Generates May 2003 (its record must exist).
  void generate() {
    if (!window) openWindow();
    services.messageAnswers = {1};
    services.dialogAnswers = {0};
    press("2003", "05");
  }
  ReviewResult review(const QDate& generatedOn = QDate(2003, 5, 31)) {
    const Result<ReviewResult> result = reviewReport(*window, generatedOn);
    EXPECT_TRUE(succeeded(result));
    return result.value_or(ReviewResult());
  }
  static const ReviewFlag* find(const ReviewResult& result, const QString& code, const QString& column = {}) {
    const auto it = std::find_if(result.flags.begin(), result.flags.end(), [&](const ReviewFlag& f) {
      return f.code == code && (column.isEmpty() || f.column == column);
    });
    return it == result.flags.end() ? nullptr : &*it;
  }
  static std::string listed(const ReviewResult& result) {
    std::string text;
    for (const ReviewFlag& f : result.flags) text += (f.code + u' ' + f.column + u' ' + f.why + u'\n').toStdString();
    return text;
  }
};

}  // namespace xl::testing
