#include "host/scripted_host.h"
#include "window/report_window.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace xl {
namespace {

// The period fields of a window opened with the current period 2003/05.
class PeriodCheck : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    auto opened = SqlConnection::open(dir.filePath(QStringLiteral("empty.sqlite")));
    ASSERT_TRUE(opened) << opened.message().toStdString();
    sqlca = std::move(*opened);
    host.gs_dqn = QStringLiteral("2003");
    host.gs_dqy = QStringLiteral("05");
    openWindow();
  }

  // A window just opened, with nothing recorded yet.
  void openWindow() {
    services = ScriptedHost();
    window = std::make_unique<ReportWindow>(host, *sqlca, services);
    window->open();
    services.calls.clear();
    QObject::connect(window.get(), &ReportWindow::focusRequested,
                     [this](int field) { services.calls << QStringLiteral("focus %1").arg(field); });
    QObject::connect(window.get(), &ReportWindow::periodTextsChanged,
                     [this] { services.calls << QStringLiteral("texts %1|%2").arg(window->sle_1(), window->sle_2()); });
  }

  // The user types `text` into field 1 (sle_1) or 2 (sle_2) and leaves it.
  void type(int field, const QString& text) {
    if (field == 1) {
      window->userEditedSle1(text);
      window->finishSle1Edit();
    } else {
      window->userEditedSle2(text);
      window->finishSle2Edit();
    }
  }

  QStringList focusRequests() const { return services.calls.filter(QStringLiteral("focus ")); }

  QTemporaryDir dir;
  std::unique_ptr<SqlConnection> sqlca;
  HostValues host;
  ScriptedHost services;
  std::unique_ptr<ReportWindow> window;
};

TEST_F(PeriodCheck, YearAndMonthEntries) {
  struct Step {
    int field;
    const char* text;
  };
  struct Case {
    std::vector<Step> steps;
    const char* year;   // sle_1 afterwards
    const char* month;  // sle_2 afterwards
    QStringList messages;
  };
  const QString wrongYear = QStringLiteral("年份信息不正确!");
  const QString wrongMonth = QStringLiteral("月份信息不正确!");
  const Case cases[] = {
      {{{1, "2004"}}, "2003", "05", {wrongYear}},
      {{{1, "1999"}}, "1999", "05", {}},
      {{{1, "2003"}}, "2003", "05", {}},
      {{{1, "0"}}, "2003", "05", {wrongYear}},
      {{{1, ""}}, "2003", "05", {wrongYear}},
      // Shorter years compare as texts: "203" and "3" lie after "2003".
      {{{1, "203"}}, "2003", "05", {wrongYear}},
      {{{1, "3"}}, "2003", "05", {wrongYear}},
      {{{1, "20"}}, "20", "05", {}},
      {{{1, "1"}}, "1", "05", {}},
      {{{2, "06"}}, "2003", "05", {wrongMonth}},
      {{{2, "6"}}, "2003", "05", {wrongMonth}},
      {{{1, "2002"}, {2, "06"}}, "2002", "06", {}},
      {{{2, "05"}}, "2003", "05", {}},
      {{{2, "4"}}, "2003", "4", {}},
      {{{2, "0"}}, "2003", "05", {wrongMonth}},
      {{{2, ""}}, "2003", "05", {wrongMonth}},
      {{{1, "2002"}, {2, "0"}}, "2002", "05", {wrongMonth}},
      {{{1, "2002"}, {2, ""}}, "2002", "05", {wrongMonth}},
      // Only the two digits bound a typed month.
      {{{1, "2002"}, {2, "13"}}, "2002", "13", {}},
      {{{2, "13"}}, "2003", "05", {wrongMonth}},
      // The month check reads the year field as it stands; changing the year
      // later does not repeat it.
      {{{1, "2002"}, {2, "08"}, {1, "2003"}}, "2003", "08", {}},
      // A wrong year is reset and a later month check sees the reset year.
      {{{1, "2004"}, {2, "07"}}, "2003", "05", {wrongYear, wrongMonth}},
  };
  for (const Case& c : cases) {
    openWindow();
    QString trace;
    for (const Step& step : c.steps) trace += QStringLiteral("sle_%1 \"%2\" ").arg(step.field).arg(step.text);
    SCOPED_TRACE(trace.toStdString());
    for (const Step& step : c.steps) type(step.field, QString::fromUtf8(step.text));
    EXPECT_EQ(window->sle_1(), QString::fromUtf8(c.year));
    EXPECT_EQ(window->sle_2(), QString::fromUtf8(c.month));
    EXPECT_EQ(services.messages(), c.messages);
    QStringList focus;
    for (const QString& message : c.messages)
      focus << (message == wrongYear ? QStringLiteral("focus 1") : QStringLiteral("focus 2"));
    EXPECT_EQ(focusRequests(), focus);
    // The checks change no working value.
    EXPECT_TRUE(window->values().is_dqn.isEmpty());
    EXPECT_TRUE(window->values().is_dqy.isEmpty());
  }
}

TEST_F(PeriodCheck, MessageThenFocusThenReset) {
  type(1, QStringLiteral("2004"));
  EXPECT_EQ(services.calls,
            (QStringList{QStringLiteral("texts 2004|05"), QStringLiteral("messageBox 提示|年份信息不正确!|Ok|1"),
                         QStringLiteral("focus 1"), QStringLiteral("texts 2003|05")}));
}

TEST_F(PeriodCheck, OnlyTheUsersChangesRaiseTheCheck) {
  // Texts set by the program are not checked, also when the field is left.
  window->setSle1Text(QStringLiteral("2004"));
  window->finishSle1Edit();
  window->setSle2Text(QStringLiteral("00"));
  window->finishSle2Edit();
  EXPECT_TRUE(services.messages().isEmpty());
  // A field left again without a new change is not checked again.
  type(2, QStringLiteral("09"));
  EXPECT_TRUE(services.messages().isEmpty());  // 2004 is not the current year: any month passes
  window->setSle1Text(QStringLiteral("2003"));
  window->finishSle2Edit();
  EXPECT_TRUE(services.messages().isEmpty());
  EXPECT_EQ(window->sle_2(), QStringLiteral("09"));
}

}  // namespace
}  // namespace xl
