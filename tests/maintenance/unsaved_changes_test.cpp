/*
 * Checks what happens to typed corrections when the window closes or its pages are to be replaced.
 * A case opens a report with openReport, types with correct, queues the answers to the message
 * boxes, then closes or presses, and compares the recorded calls, the window and the stored
 * record. The cases of a table share one database, so a case has to undo or reset what would
 * disturb the next.
 */
#include "save_fixture.h"

#include <deque>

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
      // With the May record moved to month 06 the save finds no record of the current month and
      // fails at page 2, so the window must stay open with its corrections.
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
      // Moved back first, since the check below reads the current month's record.
      ASSERT_EQ(db().execute(u"UPDATE dxl023 SET cyf = '05' WHERE cyf = '06'"_s), 1);
    }
    EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), c.stored ? u"12.5"_s : QString());
    // The counter runs on across windows, so it starts again at zero for the next case.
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

// Every press of 确定(&1) that replaces the pages asks first; 取消 leaves the
// window as it was, 否 goes on without the corrections, 是 saves them first.
TEST_P(UnsavedChanges, PressingGenerateAgainAsksBeforeThePagesAreReplaced) {
  struct Case {
    const char* name;
    const char* month;  // the period pressed, in 2003
    // Taken in order: the first answers the question about unsaved changes (1 yes, 2 no, 3
    // cancel), a second the question whether to generate again (1 yes, 2 no).
    std::deque<int> answers;
    int dialog;
    bool replaced;
    bool stored;
  };
  const QString regenerate = u"messageBox 提示信息|重新生成月报吗?|YesNo|2"_s;
  const Case cases[] = {
      {"current month, cancel", "05", {3}, 0, false, false},
      {"current month, no, then show the stored report", "05", {2, 2}, 0, true, false},
      {"current month, no, then generate", "05", {2, 1}, 0, true, false},
      {"current month, no, then close the window", "05", {2, 1}, 2, true, false},
      {"current month, yes, then show the stored report", "05", {1, 2}, 0, true, true},
      {"another month, cancel", "04", {3}, 0, false, false},
      {"another month, no", "04", {2}, 0, true, false},
      {"another month, yes", "04", {1}, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier case may have saved 12.5; clearing it makes the stored value below speak for this
    // case alone.
    ASSERT_GE(db().execute(u"UPDATE dxl023 SET nscxcby = NULL WHERE cyf = '05'"_s), 0);
    openReport(db());
    correct();
    services.calls.clear();
    services.messageAnswers = c.answers;
    services.dialogAnswers = {c.dialog};
    press(u"2003"_s, QLatin1String(c.month));
    ASSERT_GE(services.calls.size(), 1);
    EXPECT_EQ(services.calls[0], question);
    const QStringList messages = services.messages();
    EXPECT_EQ(messages.count(u"月报已修改，是否保存？"_s), 1);
    EXPECT_EQ(services.calls.contains(regenerate), c.month == u"05"_s && c.answers.front() != 3);
    EXPECT_EQ(storedInCurrentRecord("nscxcby").toText(), c.stored ? u"12.5"_s : QString());
    if (c.dialog == 2) {
      EXPECT_FALSE(window->isOpen());
      continue;
    }
    EXPECT_EQ(window->values().is_dqy, c.replaced ? QLatin1String(c.month) : u"05"_s);
    const bool corrected = window->dw_4().item(1, u"nscxcby"_s).toText() == u"12.5"_s;
    // After a cancel the typed 12.5 is still shown. Once the pages are replaced it can only come
    // from the database, so it appears for May saved first and then shown as stored, but not for
    // April, whose own record is loaded.
    EXPECT_EQ(corrected, !c.replaced || (c.stored && c.month == u"05"_s));
    if (!c.replaced) {
      EXPECT_TRUE(window->dw_4().isModified());
    }
  }
}

XL314_DATABASE_TEST_SUITE(UnsavedChanges);

}  // namespace
}  // namespace xl
