/*
 * Checks that an upload with open flags asks first, and that a stored note makes the question
 * unnecessary. The tests press the upload button with prepared answers, then read the fixture's
 * recorded messages and count of uploads.
 */
#include "review/review_notes.h"
#include "review_fixture.h"

namespace xl::testing {
namespace {

// April 2003, stored with hours of its parts above their total: one flag.
class UploadQuestion : public ReviewTest {
protected:
  void SetUp() override {
    ReviewTest::SetUp();
    // A skipped base SetUp() has no database to fill.
    if (IsSkipped()) return;
    insertProfile({{"lbs", 1}});
    insertRecord("2003", "04", {{"nscxgsc", "1"}, {"nscxcby", "2"}, {"nscxcyb", "0"}, {"nscxcbj", "0"}});
    show("2003", "04");
    // Forgets the calls made while the month was shown, so that the tests see only those of the
    // upload.
    services.calls.clear();
  }
};

TEST_P(UploadQuestion, OpenFlagsAskFirstAndTheAnswerIsTheUsers) {
  // Answer 2 is No, also the default button of the question; 1 is Yes and lets the upload run.
  services.messageAnswers = {2};
  window->cb_2_clicked();
  ASSERT_EQ(services.messages().size(), 1);
  EXPECT_EQ(services.messages().front(), "月报有 1 项待核对的数字，仍要上载吗？");
  EXPECT_TRUE(services.calls.front().endsWith("|YesNo|2")) << services.calls.front().toStdString();
  EXPECT_EQ(services.uploads, 0);

  services.messageAnswers = {1};
  window->cb_2_clicked();
  EXPECT_EQ(services.uploads, 1);
}

TEST_P(UploadQuestion, AnAcknowledgedFlagUploadsWithoutTheQuestion) {
  ASSERT_TRUE(succeeded(keepReviewNote(db(), "01", "2003", "04", "part_exceeds_total", "nscxgsc", "已核对")));
  window->cb_2_clicked();
  EXPECT_TRUE(services.messages().isEmpty()) << services.messages().join('\n').toStdString();
  EXPECT_EQ(services.uploads, 1);
}

XL314_DATABASE_TEST_SUITE(UploadQuestion);

}  // namespace
}  // namespace xl::testing
