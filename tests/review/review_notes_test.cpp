/*
 * Checks how the explanations for flags are stored and read back, directly on the database without
 * a window. A note belongs to a station, a year, a month, a check's code and a column; reading a
 * month returns its notes under the key "code/column". The tests cover replacement, the length
 * limit and a connection that takes no writes.
 */
#include "review/review_notes.h"
#include "review/review_thresholds.h"
#include "review_fixture.h"

namespace xl::testing {
namespace {

class ReviewNotes : public ReviewTest {};

TEST_P(ReviewNotes, ANoteIsKeptPerFlagAndReplacedByTheNext) {
  Result<QHash<QString, QString>> notes = readReviewNotes(db(), "01", "2003", "05");
  ASSERT_TRUE(succeeded(notes));
  EXPECT_TRUE(notes->isEmpty()) << "the missing table holds none";

  ASSERT_TRUE(succeeded(keepReviewNote(db(), "01", "2003", "05", "robust_z", "nscxcby", "大修活动")));
  ASSERT_TRUE(succeeded(keepReviewNote(db(), "01", "2003", "05", "robust_z", "nscxcby", "春季保养活动")));
  // A flag on the whole report has no column, so its key ends in the slash.
  ASSERT_TRUE(succeeded(keepReviewNote(db(), "01", "2003", "05", "early_generation", "", "月中预报")));
  ASSERT_TRUE(succeeded(keepReviewNote(db(), "01", "2003", "04", "robust_z", "nscxcby", "别的月份")));
  notes = readReviewNotes(db(), "01", "2003", "05");
  ASSERT_TRUE(succeeded(notes));
  // Four notes were kept, but one replaced another and one belongs to April, which leaves two for
  // May.
  EXPECT_EQ(notes->size(), 2);
  EXPECT_EQ(notes->value("robust_z/nscxcby"), "春季保养活动");
  EXPECT_EQ(notes->value("early_generation/"), "月中预报");
}

TEST_P(ReviewNotes, EmptyOrTooLongNotesAreRefused) {
  const Status blank = keepReviewNote(db(), "01", "2003", "05", "negative", "nzj", "  ");
  ASSERT_FALSE(blank);
  EXPECT_FALSE(blank.message().isEmpty());
  // The limit counts characters, not bytes, and the longest note allowed is still accepted.
  const QString longest(review::kNoteLength, u'字');
  EXPECT_TRUE(succeeded(keepReviewNote(db(), "01", "2003", "05", "negative", "nzj", longest)));
  const Status tooLong = keepReviewNote(db(), "01", "2003", "05", "negative", "nzj", longest + u'字');
  ASSERT_FALSE(tooLong);
  EXPECT_TRUE(tooLong.message().contains(QString::number(review::kNoteLength))) << tooLong.message().toStdString();
  const Result<QHash<QString, QString>> notes = readReviewNotes(db(), "01", "2003", "05");
  ASSERT_TRUE(succeeded(notes));
  // The refused note has not touched the one kept before it.
  EXPECT_EQ(notes->value("negative/nzj"), longest);
}

TEST_P(ReviewNotes, ADatabaseWithoutWritesKeepsNoNotes) {
  QString unavailable;
  std::unique_ptr<SqlConnection> readOnly = openConnectionWithoutWrites(&unavailable);
  if (!readOnly) GTEST_SKIP() << unavailable.toStdString();
  const Status kept = keepReviewNote(*readOnly, "01", "2003", "05", "negative", "nzj", "说明");
  ASSERT_FALSE(kept);
  EXPECT_TRUE(kept.message().contains("只读")) << kept.message().toStdString();
}

XL314_DATABASE_TEST_SUITE(ReviewNotes);

}  // namespace
}  // namespace xl::testing
