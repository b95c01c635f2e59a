/*
 * Drives a generated monthly report window with simulated mouse, key and menu events and checks
 * what opens behind its figures: lists of rows, change histories, month comparison, year trend and
 * texts of origin. Each test first inserts its orders or records, since the generation reads them
 * from the database, then calls openGenerated, which builds the view in the frame, attaches the
 * insight views and generates May 2003. The events go to field widgets, and the dialogs they open
 * are looked up as children of the report view. The scripted answers in the shared services must
 * be in place before the click that asks for them.
 */
#include "forms/form_view.h"
#include "host/qt_main_window.h"
#include "insight/change_history_dialog.h"
#include "insight/figure_origin.h"
#include "insight/figure_rows_dialog.h"
#include "insight/month_comparison_view.h"
#include "insight/report_window_insight.h"
#include "insight/year_trend_dialog.h"
#include "maintenance/change_log.h"
#include "support/report_window_fixture.h"
#include "support/result_assertions.h"
#include "window/page_figures.h"
#include "window/report_window_view.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace xl::testing {
namespace {

// Whether a field of dw_<form> has a list of rows behind it; a failed read
// fails the test.
bool hasRows(ReportWindow& window, int form, const QString& field) {
  // Two layers of outcome: the Result fails when the read fails, while a successful Result holding
  // an empty optional means the field has no list. Both return false here, so only the expectation
  // below tells them apart.
  const Result<std::optional<GeneratedFigure>> figure = generatedFigureAt(window, form, field);
  EXPECT_TRUE(succeeded(figure));
  return figure && figure->has_value();
}

// The three views as the user reaches them in the frame: station "01" of
// report type 0 with the named model group 1, May 2003 generated afresh.
class InsightRoadView : public ReportWindowTest {
protected:
  // Orders of model K1 count towards group 1 because the model's row in dxl002 names that group,
  // so the tests can look for them in fields such as njd1.
  void SetUp() override {
    ReportWindowTest::SetUp();
    // A skip or fatal failure in the base set-up only returns from that function. Without this
    // check the inserts below would still run, on a database that may not be ready.
    if (IsSkipped() || HasFatalFailure()) return;
    insertProfile({{"lbs", 0}});
    insertGroup("1", QStringLiteral("Kestra 轿车"));
    insertRow(db(), "dxl002", {{"ccxh", "K1"}, {"cybcx", "1"}});
    host.gb_cwaz = false;
  }
  // The serial runs on across calls, so a second batch never repeats a number: three orders of
  // "2-" and then two of "5-" become 2-1, 2-2, 2-3, 5-4 and 5-5.
  void insertOrders(int count, const char* type) {
    for (int i = 0; i < count; ++i) {
      ++serial_;
      insertOrder(db(), {.nsxh = serial_, .cwtdh = QString::fromLatin1(type) + QString::number(serial_), .ccxh = "K1"});
    }
  }
  // The frame with the report window and its views, generated.
  ReportWindowView& openGenerated() {
    view_ = ReportWindowView::open(host, db(), services, windowCommands(), [](ReportWindow&) {});
    // Attached before the generation, so the views are already there when the forms get their new
    // definitions.
    attachInsight(frame_, *view_);
    frame_.show();
    // The answers are queued up front because cb_1_clicked runs to its end without a user;
    // anything it asks has to find its reply waiting.
    services.messageAnswers = {1};
    services.dialogAnswers = {0};
    view_->window().setSle1Text("2003");
    view_->window().setSle2Text("05");
    view_->window().cb_1_clicked();
    QCoreApplication::processEvents();  // the views follow the forms' new definitions
    // The value "1" goes with a report generated afresh; a stored report that is read back gives
    // "0", as the last test shows.
    EXPECT_EQ(view_->window().values().ii_fs.toString(), "1");
    return *view_;
  }

  QtMainWindow frame_{QStringLiteral("主窗口")};
  ReportWindowView* view_ = nullptr;
  long long serial_ = 0;
};

// The two order types feed different figures of the same group, so the counts 3 and 2 show that
// each field opens its own list and not the orders of the whole group.
TEST_P(InsightRoadView, DoubleClickOnTheRepairVehiclesOpensTheOrdersBehindThem) {
  insertOrders(3, "2-");
  insertOrders(2, "5-");
  ReportWindowView& view = openGenerated();
  // Pages and forms are numbered apart: page 4 shows form 3, hence selectPage(4) beside
  // formView(3).
  view.window().selectPage(4);
  QWidget* field = view.formView(3)->widgetFor("njd1");
  ASSERT_NE(field, nullptr);
  QTest::mouseDClick(field, Qt::LeftButton);

  auto* dialog = view.findChild<FigureRowsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->model()->rowCount(), 3);
  // The list is also held against the working value of group 1, so the rows and the generated
  // count cannot drift apart unnoticed.
  EXPECT_EQ(dialog->model()->rowCount(), view.window().values().ii_jdjd[1].value());
  EXPECT_TRUE(dialog->foot()->text().startsWith(QStringLiteral("合计：3"))) << dialog->foot()->text().toStdString();
  dialog->close();
  // Closing only schedules the deletion. Running the deferred deletes now removes the first
  // dialog; otherwise findChild below could return it again instead of the one that Enter opens.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // Enter on the body/paint count of the group.
  QWidget* body = view.formView(3)->widgetFor("nbj1");
  ASSERT_NE(body, nullptr);
  QTest::keyClick(body, Qt::Key_Return);
  dialog = view.findChild<FigureRowsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->model()->rowCount(), 2);
}

// With the keyboard only: Ctrl+Tab to page 4, Tab on to the group's
// mechanical count, Enter opens its rows.
TEST_P(InsightRoadView, TheKeyboardReachesAFigureAndItsRows) {
  insertOrders(3, "2-");
  ReportWindowView& view = openGenerated();
  view.show();
  view.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
  // Tab indices start at 0 and page numbers at 1, so three steps of Ctrl+Tab from index 0 lead to
  // page 4.
  view.tab_1()->setCurrentIndex(0);
  QCoreApplication::processEvents();
  QWidget* ok = view.findChild<QWidget*>("cb_1");
  ok->setFocus(Qt::TabFocusReason);
  ASSERT_EQ(QApplication::focusWidget(), ok);
  // The focus widget is asked for anew at each step, because changing the page can move the focus.
  for (int i = 0; i < 3; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_EQ(view.window().selectedPage(), 4);
  QWidget* target = view.formView(3)->widgetFor("njd1");
  ASSERT_NE(target, nullptr);
  QWidget* first = view.formView(3)->widgetFor("zs");
  ASSERT_NE(first, nullptr);
  first->setFocus(Qt::TabFocusReason);
  // The limit of 20 ends the loop when Tab never reaches the field, so the test fails at the
  // assertion below instead of hanging.
  for (int i = 0; i < 20 && QApplication::focusWidget() != target; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), target) << "Tab reaches the read-only figure";
  EXPECT_TRUE(static_cast<QLineEdit*>(target)->isReadOnly());
  QTest::keyClick(target, Qt::Key_Return);
  auto* dialog = view.findChild<FigureRowsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->model()->rowCount(), 3);
}

// In a field that can be edited, Enter and double-click belong to the editing, so the list must be
// reachable through the context menu alone.
TEST_P(InsightRoadView, AFieldThatTakesTypingKeepsEnterAndDoubleClickAndListsFromItsMenu) {
  insertRecord("2003", "05");
  insertOrders(2, "2-");
  ReportWindowView& view = openGenerated();
  auto* hours = qobject_cast<QLineEdit*>(view.formView(4)->widgetFor("nscxcby"));  // corrected by hand
  ASSERT_NE(hours, nullptr);
  QTest::keyClick(hours, Qt::Key_Return);
  EXPECT_EQ(view.findChild<FigureRowsDialog*>(), nullptr);
  hours->setText(QStringLiteral("12.5"));
  QTest::mouseDClick(hours, Qt::LeftButton);
  EXPECT_EQ(view.findChild<FigureRowsDialog*>(), nullptr) << "a double-click selects the text being corrected";

  // The context menu holds the field's own entries and 查看明细.
  QTimer::singleShot(0, [] {
    // Queued before the event is sent, this runs while sendEvent is still busy showing the menu.
    // Code placed after sendEvent would come too late to choose an entry.
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (QAction* action : popup->actions())
      if (action->text() == QStringLiteral("查看明细")) action->trigger();
    // The menu has to be closed here, or sendEvent would keep waiting for a choice.
    popup->close();
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), hours->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(hours, &menuEvent);
  auto* dialog = view.findChild<FigureRowsDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("查看明细 - 15.1.1 保养工时"));
}

// A profile figure's context menu on page 2 offers its history: the saves
// that changed it, newest first, with who saved them from where.
TEST_P(InsightRoadView, TheContextMenuShowsAFiguresHistory) {
  ASSERT_TRUE(ensureChangeLog(db()) && db().beginWrite() && ensureChangeLog(db()));
  // Station, period, table and column are fixed, so these entries differ only in time, values and
  // user and belong to one figure's history.
  auto entry = [](const char* at, const char* before, const char* after, const char* user) {
    return ChangeLogEntry{"01", "2003", "05", "dxl022", "njdslgr", before, after, {}, user, "ws-1", at};
  };
  // The third entry is the latest but concerns another column, nbjslgr. It must stay out of the
  // history of njdslgr, which leaves two rows.
  ASSERT_TRUE(writeChangeLog(
      db(), {entry("2003-05-02 09:00:00.000", "", "3.0", "li"),
             entry("2003-05-03 10:00:00.000", "3.0", "4.5", "wang"),
             {"01", "2003", "05", "dxl022", "nbjslgr", "1", "2", {}, "li", "ws-1", "2003-05-04 10:00:00.000"}}));
  ASSERT_TRUE(db().commit());
  ReportWindowView& view = openGenerated();
  QWidget* field = view.formView(1)->widgetFor("njdslgr");
  ASSERT_NE(field, nullptr);
  field->addAction(new QAction(QStringLiteral("待核对：高于总数"), field));  // as another view gives it
  QStringList offered;
  QTimer::singleShot(0, [&offered] {
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (QAction* action : popup->actions()) {
      offered << action->text();
      if (action->text() == QStringLiteral("修改记录")) action->trigger();
    }
    popup->close();
  });
  QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
  QApplication::sendEvent(field, &menuEvent);
  EXPECT_TRUE(offered.contains(QStringLiteral("修改记录")));
  EXPECT_TRUE(offered.contains(QStringLiteral("待核对：高于总数"))) << offered.join(u'|').toStdString();
  EXPECT_FALSE(offered.contains(QStringLiteral("查看明细"))) << "page 2 has no rows behind its figures";
  auto* dialog = view.findChild<ChangeHistoryDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->windowTitle().contains(QStringLiteral("njdslgr"))) << dialog->windowTitle().toStdString();
  ASSERT_EQ(dialog->table()->rowCount(), 2);
  QStringList rows;
  for (int row = 0; row < 2; ++row) {
    QStringList cells;
    for (int column = 0; column < 4; ++column) cells << dialog->table()->item(row, column)->text();
    rows << cells.join(u'|');
  }
  // The older save had an empty value before it, which shows as the two adjoining bars in the
  // second row.
  EXPECT_EQ(rows, (QStringList{QStringLiteral("2003-05-03 10:00:00.000|3.0|4.5|wang"),
                               QStringLiteral("2003-05-02 09:00:00.000||3.0|li")}));
}

// The total of 521 is made of one full page of 500 rows, 20 more and the special order, so the
// first read cannot hold the whole list.
TEST_P(InsightRoadView, LongListsArriveInPagesAndFilterSortAndExport) {
  insertOrders(FigureRowsModel::kPageRows + 20, "3-");
  insertOrder(db(), {.nsxh = 9999, .cwtdh = "3-SPECIAL", .ccxh = "K1"});
  ReportWindowView& view = openGenerated();
  const Result<std::optional<GeneratedFigure>> figure = generatedFigureAt(view.window(), 3, "njd1");
  ASSERT_TRUE(succeeded(figure));
  ASSERT_TRUE(*figure);
  FigureRowsDialog dialog(db(), **figure);
  EXPECT_EQ(dialog.model()->rowCount(), FigureRowsModel::kPageRows);
  EXPECT_TRUE(dialog.model()->canFetchMore({}));
  // The foot gives the total of the whole figure although only the first 500 rows are loaded.
  EXPECT_TRUE(dialog.foot()->text().startsWith(QStringLiteral("合计：521"))) << dialog.foot()->text().toStdString();

  dialog.filter()->setText("special");
  // The special order may lie beyond the first page, so the remaining rows are loaded before the
  // matches are counted. The lower-case filter text has to find "3-SPECIAL".
  dialog.model()->fetchAll();
  EXPECT_EQ(dialog.proxy()->rowCount(), 1);
  dialog.filter()->clear();
  dialog.table()->sortByColumn(1, Qt::DescendingOrder);
  EXPECT_EQ(dialog.proxy()->index(0, 1).data().toString(), "9999") << "the serial sorts as a number";

  QTemporaryDir dir;
  ASSERT_TRUE(dialog.exportCsv(dir.filePath("rows.csv")));
  QFile csv(dir.filePath("rows.csv"));
  ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
  const QByteArray bytes = csv.readAll();
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF")) << "the list's CSV begins with the byte order mark as the report's";
  const QStringList lines = QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts);
  // The 521 rows come with a header line and a closing total line, 523 in all; the three bytes of
  // the byte order mark are cut off before the split.
  EXPECT_EQ(lines.size(), 521 + 2);
  EXPECT_EQ(lines.last(), "合计,,,,,,,,521");
  // The directory does not exist, so the export has to report failure.
  EXPECT_FALSE(dialog.exportCsv(dir.filePath("missing/rows.csv")));
}

TEST_P(InsightRoadView, ComparisonToggleAndTrendAreOnTheToolbar) {
  insertRecord("2003", "04", {{"ngssrc", "80"}, {"ngssrg", "0"}, {"ngssri", "0"}});
  ReportWindowView& view = openGenerated();
  auto* compare = frame_.findChild<QAction*>("compare");
  auto* dock = frame_.findChild<QDockWidget*>("comparison_dock");
  ASSERT_NE(compare, nullptr);
  ASSERT_NE(dock, nullptr);
  EXPECT_FALSE(dock->isVisible());
  compare->trigger();
  EXPECT_TRUE(dock->isVisible());
  view.window().selectPage(6);
  QCoreApplication::processEvents();
  auto* panel = dock->findChild<MonthComparisonView*>();
  ASSERT_NE(panel, nullptr);
  EXPECT_GT(panel->table()->rowCount(), 0);

  auto* trendAction = view.findChild<QAction*>("trend");
  ASSERT_NE(trendAction, nullptr);
  trendAction->trigger();
  auto* trend = view.findChild<YearTrendDialog*>();
  ASSERT_NE(trend, nullptr);
  EXPECT_EQ(trend->trend().figure->name, "labour_income");
  // The points run by month over two years, the earlier one first: index 12 + 3 is April 2003,
  // with the stored 80, and 12 + 4 is May, which is generated but not yet saved.
  EXPECT_EQ(trend->trend().points.at(12 + 3).value.toString(), "80");
  EXPECT_TRUE(trend->trend().points.at(12 + 4).unsaved);
}

// Walks through the kinds of origin: a formula, typed data, a ratio, a year to date and, at the
// end, a stored record.
TEST_P(InsightRoadView, FiguresWithoutRowsSayWhereTheyComeFrom) {
  insertRecord("2003", "05", {{"nqqxs", "3.0"}});
  ReportWindowView& view = openGenerated();
  ReportWindow& reportWindow = view.window();
  // Formulas read in the page's words; the columns' names are the tool tip's.
  const FigureOrigin income = figureOrigin(reportWindow, 5, "c24");
  const QString incomeC = fieldCaption(reportWindow.form(5), "ngssrc");
  EXPECT_TRUE(incomeC.startsWith(QStringLiteral("22 工时收入Ｃ"))) << incomeC.toStdString();
  EXPECT_TRUE(income.text.startsWith(QStringLiteral("公式：%1 = %2 + %3 + %4\n")
                                         .arg(fieldCaption(reportWindow.form(5), "c24"), incomeC,
                                              fieldCaption(reportWindow.form(5), "ngssrg"),
                                              fieldCaption(reportWindow.form(5), "ngssri"))))
      << income.text.toStdString();
  // Below the formula, each operand gets a line with the value as the page displays it, so the
  // expected text is taken from the form and not written out here.
  EXPECT_TRUE(
      income.text.contains(u'\n' + incomeC + QStringLiteral(" = ") + reportWindow.form(5).displayText(1, "ngssrc")));
  EXPECT_FALSE(income.text.contains(QStringLiteral("ngssrc")));
  EXPECT_EQ(income.names, QStringLiteral("c24 = ngssrc + ngssrg + ngssri"));
  EXPECT_EQ(figureOrigin(reportWindow, 4, "nqqxs").text, QStringLiteral("录入数据"));
  EXPECT_TRUE(figureOrigin(reportWindow, 4, "ldxl").text.startsWith(QStringLiteral("比率")));
  EXPECT_FALSE(hasRows(reportWindow, 4, "nqqxs"));
  EXPECT_TRUE(figureOrigin(reportWindow, 4, "nscxgsc1").text.startsWith(QStringLiteral("由月报生成计算")))
      << "a year to date";
  EXPECT_TRUE(figureOrigin(reportWindow, 7, "c441")
                  .text.startsWith(QStringLiteral("公式：44.1 备件零售利润 = 43.1 备件零售额 - 43.3 备件零售成本\n")))
      << figureOrigin(reportWindow, 7, "c441").text.toStdString();
  const PageForm& parts = reportWindow.form(7);
  const QString yearToDate = figureOrigin(reportWindow, 7, "nbjxssr1").text;
  const QString retailYear = fieldCaption(parts, "nbjxssr1");
  EXPECT_EQ(retailYear, QStringLiteral("43.1 备件零售额 年累计"));
  // Both places marked %1 are filled by the single arg call, since the year to date adds this
  // month's figure to the same field of the previous month's report.
  EXPECT_TRUE(yearToDate.startsWith(
      QStringLiteral("由月报生成计算：年累计 %1 = 43.1 备件零售额 + 上月月报的 %1").arg(retailYear)))
      << yearToDate.toStdString();
  EXPECT_TRUE(yearToDate.contains(QStringLiteral("\n43.1 备件零售额 = ") + parts.displayText(1, "nbjxssr")));
  EXPECT_TRUE(yearToDate.contains(u'\n' + retailYear + QStringLiteral(" = ") + parts.displayText(1, "nbjxssr1")));
  EXPECT_EQ(figureOrigin(reportWindow, 7, "nqtsr1").text, QStringLiteral("录入数据"));
  EXPECT_TRUE(hasRows(reportWindow, 7, "nbjxssr")) << "the retail revenue has its rows";

  // A stored report's figures are those of its record, without rows.
  insertRecord("2003", "04");
  services.messageAnswers = {2};  // the unsaved generation is given up
  reportWindow.setSle2Text("04");
  reportWindow.cb_1_clicked();
  EXPECT_EQ(reportWindow.values().ii_fs.toString(), "0");
  EXPECT_EQ(figureOrigin(reportWindow, 7, "nbjxssr1").text, QStringLiteral("存储的月报：2003 年 04 月的记录"));
  // The same field had rows while the report was freshly generated; what decides is the state of
  // the report and not the field.
  EXPECT_FALSE(hasRows(reportWindow, 7, "nbjxssr"));
}

XL314_DATABASE_TEST_SUITE(InsightRoadView);

}  // namespace
}  // namespace xl::testing
