/*
 * Drives the review panel beside the report's pages and checks that both show the same state. A
 * flag selected in the table or from a field's menu leads to the field and marks it; a note typed
 * for the flag is stored and lowers the count of open ones. The report must be shown in the window
 * before the views are built on it, and the panel is shown before its table is read. Hiding or
 * refreshing the panel updates the menus of the fields.
 */
#include "review/review_view.h"
#include "forms/form_view.h"
#include "review/review_notes.h"
#include "review_fixture.h"
#include "window/report_window_view.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace xl::testing {
namespace {

class ReviewPanel : public ReviewTest {};

TEST_P(ReviewPanel, SelectingAFlagShowsItsFieldAndANoteAcknowledgesIt) {
  insertProfile({{"lbs", 1}});
  // The parts add up to 2 over a total of 1, which gives exactly one flag.
  insertRecord("2003", "04", {{"nscxgsc", "1"}, {"nscxcby", "2"}, {"nscxcyb", "0"}, {"nscxcbj", "0"}});
  show("2003", "04");
  ReportWindowView view(*window);
  ReviewView panel(view);
  view.show();
  panel.show();

  QTableWidget* table = panel.table();
  ASSERT_EQ(table->rowCount(), 1) << panel.caption()->text().toStdString();
  EXPECT_TRUE(table->item(0, 0)->text().startsWith("15.1 生产性工时C"));
  EXPECT_TRUE(panel.caption()->text().contains("有 1 项待核对")) << panel.caption()->text().toStdString();
  // Forms count from 0 and pages from 1: form 4 is the page 5 selected below.
  QWidget* field = view.formView(4)->widgetFor("nscxgsc");
  ASSERT_TRUE(field);
  // The field's context menu says why; its entry selects the flag.
  ASSERT_EQ(field->actions().size(), 1);
  EXPECT_EQ(field->actions().front()->text(), "待核对：" + panel.result().flags.front().why);
  EXPECT_TRUE(view.formView(4)->widgetFor("nscxcby")->actions().isEmpty()) << "an unflagged field has none";
  field->actions().front()->trigger();
  EXPECT_EQ(table->currentRow(), 0);
  EXPECT_EQ(window->selectedPage(), 5);
  // The neighbour without a flag serves as the plain look: the marked field must begin with it,
  // and return to it exactly once the mark is gone.
  const QString look = view.formView(4)->widgetFor("nscxcby")->styleSheet();
  EXPECT_TRUE(field->styleSheet().startsWith(look)) << "keeps its own look";
  EXPECT_TRUE(field->styleSheet().contains("#ffe08a"));
  EXPECT_EQ(field->toolTip(), panel.result().flags.front().why);

  panel.noteEdit()->setText("已与车间核对");
  panel.acknowledgeButton()->click();
  // Column 3 of the table holds the note.
  EXPECT_EQ(table->item(0, 3)->text(), "已与车间核对");
  EXPECT_TRUE(field->styleSheet().contains("#ffe08a")) << "the flag stays selected";
  window->selectPage(2);
  // A current cell of -1, -1 means none in Qt, which clears the selection and with it the mark.
  table->setCurrentCell(-1, -1);
  EXPECT_EQ(field->styleSheet(), look) << "no selection, no mark";
  // The caption counts flags without a note; the acknowledged flag itself stays in the result.
  EXPECT_TRUE(panel.caption()->text().contains("有 0 项待核对")) << panel.caption()->text().toStdString();
  const Result<QHash<QString, QString>> notes = readReviewNotes(db(), "01", "2003", "04");
  ASSERT_TRUE(succeeded(notes));
  EXPECT_EQ(notes->value("part_exceeds_total/nscxgsc"), "已与车间核对");
  EXPECT_EQ(field->actions().size(), 1) << "an acknowledged flag still says why";
  panel.hide();
  EXPECT_TRUE(field->actions().isEmpty()) << "the closed panel leaves no stale reason";
}

// A correction that clears the fault takes the reason off the field's menu.
TEST_P(ReviewPanel, AFieldLosesItsReasonWhenTheFlagGoes) {
  insertProfile({{"lbs", 1}});
  insertRecord("2003", "04", {{"nbjkcje", "-1"}});
  show("2003", "04");
  ReportWindowView view(*window);
  ReviewView panel(view);
  panel.show();
  const ReviewFlag* flag = find(panel.result(), "negative", "nbjkcje");
  ASSERT_NE(flag, nullptr) << listed(panel.result());
  // The flag's page counts from 1, the views and forms from 0.
  QWidget* field = view.formView(flag->page - 1)->widgetFor("nbjkcje");
  ASSERT_TRUE(field);
  ASSERT_EQ(field->actions().size(), 1);
  EXPECT_TRUE(field->actions().front()->text().startsWith("待核对："));
  // The figure is corrected on the form alone, not in the database, so the refreshed review must
  // read what the window holds.
  ASSERT_TRUE(window->form(flag->page - 1).setItem(1, "nbjkcje", Value(Decimal::fromText(u"1"))));
  panel.refresh();
  EXPECT_EQ(find(panel.result(), "negative", "nbjkcje"), nullptr);
  EXPECT_TRUE(field->actions().isEmpty());
}

TEST_P(ReviewPanel, ATooLongNoteIsRefusedInTheCaption) {
  insertProfile({{"lbs", 1}});
  insertRecord("2003", "04", {{"nbjkcje", "-1"}});
  show("2003", "04");
  ReportWindowView view(*window);
  ReviewView panel(view);
  panel.show();
  panel.table()->setCurrentCell(0, 0);
  // These 200 characters must stay above the note limit; a limit raised to 200 would let the note
  // through and fail the test.
  panel.noteEdit()->setText(QString(200, u'字'));
  panel.acknowledgeButton()->click();
  EXPECT_TRUE(panel.caption()->text().contains("最多")) << panel.caption()->text().toStdString();
  EXPECT_TRUE(panel.table()->item(0, 3)->text().isEmpty());
}

XL314_DATABASE_TEST_SUITE(ReviewPanel);

}  // namespace
}  // namespace xl::testing
