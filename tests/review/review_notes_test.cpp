#include "review/review_notes.h"
#include "review/review_thresholds.h"
#include "review_fixture.h"

namespace xl::testing {
namespace {

class ReviewNotes : public ReviewTest {};

TEST_P(ReviewNotes, ANoteIsKeptPerFlagAndReplacedByTheNext) {
  QString error;
  auto notes = readReviewNotes(db(), "01", "2003", "05", &error);
  ASSERT_TRUE(notes) << error.toStdString();
  EXPECT_TRUE(notes->isEmpty()) << "the missing table holds none";

  ASSERT_TRUE(keepReviewNote(db(), "01", "2003", "05", "robust_z", "nscxcby", "大修活动", &error))
      << error.toStdString();
  ASSERT_TRUE(keepReviewNote(db(), "01", "2003", "05", "robust_z", "nscxcby", "春季保养活动", &error))
      << error.toStdString();
  ASSERT_TRUE(keepReviewNote(db(), "01", "2003", "05", "early_generation", "", "月中预报", &error))
      << error.toStdString();
  ASSERT_TRUE(keepReviewNote(db(), "01", "2003", "04", "robust_z", "nscxcby", "别的月份", &error));
  notes = readReviewNotes(db(), "01", "2003", "05", &error);
  ASSERT_TRUE(notes) << error.toStdString();
  EXPECT_EQ(notes->size(), 2);
  EXPECT_EQ(notes->value("robust_z/nscxcby"), "春季保养活动");
  EXPECT_EQ(notes->value("early_generation/"), "月中预报");
}

TEST_P(ReviewNotes, EmptyOrTooLongNotesAreRefused) {
  QString error;
  EXPECT_FALSE(keepReviewNote(db(), "01", "2003", "05", "negative", "nzj", "  ", &error));
  EXPECT_FALSE(error.isEmpty());
  const QString longest(review::kNoteLength, u'字');
  EXPECT_TRUE(keepReviewNote(db(), "01", "2003", "05", "negative", "nzj", longest, &error)) << error.toStdString();
  EXPECT_FALSE(keepReviewNote(db(), "01", "2003", "05", "negative", "nzj", longest + u'字', &error));
  EXPECT_TRUE(error.contains(QString::number(review::kNoteLength))) << error.toStdString();
  EXPECT_EQ(readReviewNotes(db(), "01", "2003", "05", &error)->value("negative/nzj"), longest);
}

TEST_P(ReviewNotes, ADatabaseWithoutWritesKeepsNoNotes) {
  QString unavailable;
  std::unique_ptr<SqlConnection> readOnly = openConnectionWithoutWrites(&unavailable);
  if (!readOnly) GTEST_SKIP() << unavailable.toStdString();
  QString error;
  EXPECT_FALSE(keepReviewNote(*readOnly, "01", "2003", "05", "negative", "nzj", "说明", &error));
  EXPECT_TRUE(error.contains("只读")) << error.toStdString();
}

XL314_DATABASE_TEST_SUITE(ReviewNotes);

}  // namespace
}  // namespace xl::testing
