#pragma once

#include <QMainWindow>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;
class QVBoxLayout;

namespace xl {

// The host's main frame w_main: a menu and a toolbar that open the report
// window "售后服务月报" and raise its save (ue_update), cancel (ue_cancel)
// and help (ue_help) commands, and the file menu's 打开数据库… with the
// databases opened last and 集团月报概况… of the open database. The report window opens inside the frame;
// there is at most one.
class QtMainWindow : public QMainWindow {
  Q_OBJECT
public:
  // Builds the report window's widget, which the frame then owns.
  using ReportWindowFactory = std::function<QWidget*()>;

  explicit QtMainWindow(const QString& title, QWidget* parent = nullptr);

  void setReportWindowFactory(ReportWindowFactory factory) { factory_ = std::move(factory); }

  // Opens the report window, or brings the open one forward.
  void openReportWindow();
  // Closes the report window: it receives its close event at once and is
  // deleted when control returns to the event loop, so that a command of the
  // window may ask for it from inside its own handler. A window that ignores
  // its close event stays open.
  void closeReportWindow();
  // The open report window; null when none is open.
  QWidget* reportWindow() const { return reportWindow_; }
  // Whether the open report window shows a report: printing and export are
  // offered only then.
  void setReportLoaded(bool loaded);
  // The databases the file menu offers under 最近的数据库, newest first.
  void setRecentDatabases(const QStringList& databases);

  QAction* openDatabaseAction() const { return openDatabase_; }
  QMenu* recentDatabasesMenu() const { return recent_; }
  QAction* groupOverviewAction() const { return groupOverview_; }
  QAction* openAction() const { return open_; }
  QAction* closeAction() const { return close_; }
  QAction* saveAction() const { return save_; }
  QAction* cancelAction() const { return cancel_; }
  QAction* helpAction() const { return help_; }
  QAction* exitAction() const { return exit_; }
  QAction* printAction() const { return print_; }
  QAction* exportPdfAction() const { return exportPdf_; }
  QAction* exportExcelAction() const { return exportExcel_; }
  QAction* exportCsvAction() const { return exportCsv_; }

signals:
  void openDatabaseRequested();
  void databaseChosen(const QString& database);
  void groupOverviewRequested();
  void ue_update();
  void ue_cancel();
  void ue_help();
  void printRequested();
  void exportPdfRequested();
  void exportExcelRequested();
  void exportCsvRequested();

protected:
  // The frame stays open while the report window refuses to close.
  void closeEvent(QCloseEvent* event) override;

private:
  void updateActions();

  ReportWindowFactory factory_;
  QVBoxLayout* area_;
  QPointer<QWidget> reportWindow_;
  QAction* openDatabase_;
  QMenu* recent_;
  QAction* groupOverview_;
  QAction* open_;
  QAction* close_;
  QAction* save_;
  QAction* cancel_;
  QAction* help_;
  QAction* exit_;
  QAction* print_;
  QAction* exportPdf_;
  QAction* exportExcel_;
  QAction* exportCsv_;
  bool reportLoaded_ = false;
};

}  // namespace xl
