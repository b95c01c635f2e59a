#include "save_fixture.h"

namespace xl {
namespace {

using namespace Qt::StringLiterals;

class UnsavedChanges : public testing::SaveTest {
protected:
  const QString question = u"messageBox 提示信息|月报已修改，是否保存？|YesNoCancel|1"_s;
};

// Closing with unsaved corrections asks; the answer decides.
TEST_P(UnsavedChanges, ClosingAsksAndTheAnswerDecides) {
  struct Case {
    const char* name;
    int answer;  // 1 save, 2 discard, 3 cancel
    bool missingRecord;
    bool closed;
    bool stored;
  };
  // In this order: nothing is stored before the last case.
  const Case cases[] = {{"cancel keeps the window open", 3, false, false, false},
                        {"no closes and drops the corrections", 2, false, true, false},
                        {"a failed save keeps the window open", 1, true, false, false},
                        {"yes saves, then closes", 1, false, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openReport(db());
    correct();
    if (c.missingRecord) {
      ASSERT_EQ(db().execute(u"UPDATE dxl023 SET cyf = '06' WHERE cyf = '05'"_s), 1);
    }
    services.calls.clear();
    services.messageAnswers = {c.answer};
    EXPECT_EQ(window->close(), c.closed);
    EXPECT_EQ(window->isOpen(), !c.closed);
    ASSERT_GE(services.calls.size(), 1);
    EXPECT_EQ(services.calls[0], question);
    EXPECT_EQ(services.closeRequests > 0, c.closed);
    if (c.missingRecord) {
      EXPECT_TRUE(services.messages().contains(u"第二页更新失败！"_s));
      EXPECT_TRUE(window->dw_4().isModified());
      ASSERT_EQ(db().execute(u"UPDATE dxl023 SET cyf = '05' WHERE cyf = '06'"_s), 1);
    }
    EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), c.stored ? u"12.5"_s : QString());
    services.closeRequests = 0;
  }
}

TEST_P(UnsavedChanges, WithoutChangesTheWindowClosesWithoutAsking) {
  openReport(db(), false);  // a stored report: its display fields are not changes
  services.calls.clear();
  EXPECT_TRUE(window->close());
  EXPECT_EQ(services.messages(), QStringList());

  openReport(db());
  correct();
  window->ue_update();
  services.calls.clear();
  EXPECT_TRUE(window->close());
  EXPECT_EQ(services.messages(), QStringList());
}

XL314_DATABASE_TEST_SUITE(UnsavedChanges);

}  // namespace
}  // namespace xl
