#include "generation/page_filling.h"
#include "model/report_tables.h"
#include "support/report_window_fixture.h"

#include <QRegularExpression>
#include <map>
#include <set>

namespace xl {
namespace {

// The monthly record's descriptions against the page filling: a column
// described as filled "from" a working value, or as passing "through" one,
// holds that value after a generation has filled the pages.
class ColumnDescriptions : public testing::ReportWindowTest {
protected:
  void SetUp() override {
    ReportWindowTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}});
    insertRecord("2003", "05");
    for (const char* group : {"1", "2", "3", "4", "5", "6"})
      insertGroup(QString::fromLatin1(group), QStringLiteral("组") + group);
    openWindow();
  }

  // Gives every whole-number and decimal working value, and each element of
  // the per-group counts, a number of its own; returns them by name
  // ("id_c", "ii_jdjd[3]").
  std::map<QString, QString> giveDistinctValues() {
    WorkingValues& v = window->values();
    std::map<QString, QString> values;
    int next = 101;
    for (const WorkingValues::Field& field : WorkingValues::fields()) {
      const QString name = QString::fromLatin1(field.name);
      std::visit(
          [&](auto member) {
            auto& value = v.*member;
            using Type = std::remove_cvref_t<decltype(value)>;
            if constexpr (std::is_same_v<Type, GroupCounts>) {
              for (size_t group = 1; group < value.size(); ++group) {
                value[group] = next;
                values[QStringLiteral("%1[%2]").arg(name).arg(group)] = QString::number(next++);
              }
            } else if constexpr (!std::is_same_v<Type, QString>) {
              value = next;
              values[name] = QString::number(next++);
            }
          },
          field.member);
    }
    v.is_dqn = QStringLiteral("2003");
    v.is_dqy = QStringLiteral("05");
    return values;
  }

  // The form of pages 4 to 8 that holds `column`; null when none does.
  PageForm* formWith(const QString& column) {
    for (int number = 3; number <= 7; ++number)
      for (const FormColumn& c : window->form(number).definition().columns)
        if (c.name == column) return &window->form(number);
    return nullptr;
  }
};

TEST_P(ColumnDescriptions, NameTheWorkingValueThatFillsTheColumn) {
  static const QRegularExpression filledBy(QStringLiteral("(?:from|passes through) ((?:ii|id)_\\w+(?:\\[\\d\\])?)"));
  std::set<QString> described, checked;
  for (const Int reportType : {Int(0), Int(1)}) {
    const std::map<QString, QString> values = giveDistinctValues();
    window->values().ii_bs = reportType;
    window->values().ii_fs = 1;
    wf_get1_8(*window);
    for (const TableColumn& c : monthlyRecordTable().columns) {
      const QRegularExpressionMatch match = filledBy.match(c.description);
      if (!match.hasMatch()) continue;
      described.insert(c.name);
      ASSERT_TRUE(values.count(match.captured(1)))
          << c.name.toStdString() << ": no working value " << match.captured(1).toStdString();
      PageForm* form = formWith(c.name);
      if (!form) continue;  // a page-4 count of the other report type
      checked.insert(c.name);
      EXPECT_EQ(form->item(1, c.name).toText(), values.at(match.captured(1)))
          << c.name.toStdString() << " is described as filled by " << match.captured(1).toStdString();
    }
  }
  EXPECT_FALSE(described.empty());
  EXPECT_EQ(checked, described);
}

XL314_DATABASE_TEST_SUITE(ColumnDescriptions);

}  // namespace
}  // namespace xl
