/*
 * Builds the main frame's menus and toolbar and holds at most one report window in its central
 * area. Most commands leave as signals; opening, closing and exit are handled here. Opening,
 * closing and loading a report each end in updateActions, which derives the enabled commands from
 * reportWindow_ and reportLoaded_.
 */
#include "host/qt_main_window.h"

#include "host/qt_window_geometry.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace xl {

QtMainWindow::QtMainWindow(const QString& title, QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("w_main"));
  setWindowTitle(title);

  auto* central = new QWidget(this);
  // Empty until openReportWindow adds the report window to it.
  area_ = new QVBoxLayout(central);
  area_->setContentsMargins(0, 0, 0, 0);
  setCentralWidget(central);

  openDatabase_ = new QAction(QStringLiteral("打开数据库…"), this);
  groupOverview_ = new QAction(QStringLiteral("集团月报概况…"), this);
  open_ = new QAction(QStringLiteral("售后服务月报(&R)"), this);
  close_ = new QAction(QStringLiteral("关闭(&C)"), this);
  close_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
  exit_ = new QAction(QStringLiteral("退出(&X)"), this);
  save_ = new QAction(QStringLiteral("保存(&S)"), this);
  save_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
  cancel_ = new QAction(QStringLiteral("取消(&Z)"), this);
  help_ = new QAction(QStringLiteral("帮助(&H)"), this);
  help_->setShortcut(QKeySequence(Qt::Key_F1));
  print_ = new QAction(QStringLiteral("打印…"), this);
  print_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  exportPdf_ = new QAction(QStringLiteral("导出 PDF…"), this);
  exportExcel_ = new QAction(QStringLiteral("导出 Excel…"), this);
  exportCsv_ = new QAction(QStringLiteral("导出 CSV…"), this);

  connect(openDatabase_, &QAction::triggered, this, &QtMainWindow::openDatabaseRequested);
  connect(groupOverview_, &QAction::triggered, this, &QtMainWindow::groupOverviewRequested);
  connect(open_, &QAction::triggered, this, &QtMainWindow::openReportWindow);
  connect(close_, &QAction::triggered, this, &QtMainWindow::closeReportWindow);
  connect(exit_, &QAction::triggered, this, &QMainWindow::close);
  connect(save_, &QAction::triggered, this, &QtMainWindow::ue_update);
  connect(cancel_, &QAction::triggered, this, &QtMainWindow::ue_cancel);
  connect(help_, &QAction::triggered, this, &QtMainWindow::ue_help);
  connect(print_, &QAction::triggered, this, &QtMainWindow::printRequested);
  connect(exportPdf_, &QAction::triggered, this, &QtMainWindow::exportPdfRequested);
  connect(exportExcel_, &QAction::triggered, this, &QtMainWindow::exportExcelRequested);
  connect(exportCsv_, &QAction::triggered, this, &QtMainWindow::exportCsvRequested);

  QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
  file->addAction(openDatabase_);
  recent_ = file->addMenu(QStringLiteral("最近的数据库"));
  // Stays disabled until setRecentDatabases brings at least one name.
  recent_->setEnabled(false);
  file->addAction(groupOverview_);
  file->addSeparator();
  file->addActions({open_, close_});
  file->addSeparator();
  file->addActions({print_, exportPdf_, exportExcel_, exportCsv_});
  file->addSeparator();
  file->addAction(exit_);
  menuBar()->addMenu(QStringLiteral("编辑(&E)"))->addActions({save_, cancel_});
  menuBar()->addMenu(QStringLiteral("帮助(&H)"))->addAction(help_);

  QToolBar* tools = addToolBar(QStringLiteral("工具栏"));
  tools->setObjectName(QStringLiteral("tools"));
  tools->setMovable(false);
  tools->addActions({open_, save_, cancel_, help_});
  tools->addSeparator();
  tools->addAction(exit_);

  // No report window exists yet, so this starts the commands that need one as disabled.
  updateActions();
  // Never larger than the screen's free area: the report's pages scroll.
  resize(1280, 800);
  fitWindowToScreen(*this);
}

void QtMainWindow::openReportWindow() {
  // The factory runs only when no window is open. It may be unset or return null, and then nothing
  // opens.
  if (!reportWindow_ && factory_) {
    reportWindow_ = factory_();
    if (reportWindow_) area_->addWidget(reportWindow_);
  }
  if (reportWindow_) {
    reportWindow_->show();
    reportWindow_->setFocus();
  }
  updateActions();
}

void QtMainWindow::closeReportWindow() {
  // A guarded copy, because close() runs the window's own handlers, which may call this method
  // again or destroy the window.
  QPointer<QWidget> window = reportWindow_;
  if (!window) return;
  // The window's own close may have come back here and taken it away already.
  if (!window->close() || reportWindow_ != window) return;
  // Both fields are reset before updateActions reads them; a stale reportLoaded_ would offer
  // printing for the next window before it has a report.
  reportWindow_ = nullptr;
  reportLoaded_ = false;
  area_->removeWidget(window);
  // Deferred, since the call may come from a handler of this very window, which must still exist
  // when it returns.
  window->deleteLater();
  updateActions();
}

void QtMainWindow::closeEvent(QCloseEvent* event) {
  // Tries to close the report window first. If reportWindow_ is still set afterwards, it refused,
  // and the frame's close is ignored as well.
  closeReportWindow();
  if (reportWindow_)
    event->ignore();
  else
    event->accept();
}

void QtMainWindow::setReportLoaded(bool loaded) {
  reportLoaded_ = loaded;
  updateActions();
}

void QtMainWindow::setRecentDatabases(const QStringList& databases) {
  // Clearing deletes the actions the menu owns, and their connections go with them, so repeated
  // calls do not pile up handlers.
  recent_->clear();
  for (const QString& database : databases)
    connect(recent_->addAction(database), &QAction::triggered, this,
            [this, database] { emit databaseChosen(database); });
  recent_->setEnabled(!databases.isEmpty());
}

void QtMainWindow::updateActions() {
  // Save, cancel, help and close need only an open window; print and the exports also need a
  // loaded report. The QPointer reads as null once the window is destroyed.
  const bool open = reportWindow_ != nullptr;
  for (QAction* action : {close_, save_, cancel_, help_}) action->setEnabled(open);
  for (QAction* action : {print_, exportPdf_, exportExcel_, exportCsv_}) action->setEnabled(open && reportLoaded_);
}

}  // namespace xl
