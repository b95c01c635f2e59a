#include "app/command_gui.h"
#include "app/command_run.h"
#include "app/group_overview_read.h"
#include "app/gui_report_export.h"
#include "app/report_window_commands.h"
#include "app/report_window_frame.h"
#include "app/session.h"
#include "batch/group_overview_view.h"
#include "host/qt_host.h"
#include "host/qt_main_window.h"
#include "host/qt_open_database_dialog.h"
#include "host/qt_window_geometry.h"
#include "host/recent_databases.h"
#include "host/settings_keys.h"
#include "host/settings_locations.h"
#include "insight/report_window_insight.h"
#include "review/review_view.h"
#include "review/upload_question.h"
#include "upload/upload_writer.h"
#include "window/report_window_view.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTimer>

namespace xl {

namespace {

// The status bar names the database whose figures the window shows, and on
// the first run that a demo station was created for it.
void showDatabase(QtMainWindow& frame, QLabel& label, const Session& session) {
  const bool demo = session.host.database == defaultDemoDatabase();
  label.setText((demo ? QStringLiteral("演示数据库：%1") : QStringLiteral("数据库：%1")).arg(session.sqlca->target()));
  if (session.demoCreated)
    frame.statusBar()->showMessage(
        QStringLiteral("未指定数据库 (--db 或设置 database=)：已创建演示服务站 %1 的演示数据")
            .arg(session.host.gs_yhssgsh));
  else if (demo)
    frame.statusBar()->showMessage(QStringLiteral("未指定数据库 (--db 或设置 database=)：显示的是演示服务站的数据"));
  else
    frame.statusBar()->clearMessage();
}

void showError(QWidget* parent, const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("售后服务月报"), text, QMessageBox::NoButton, parent);
  box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
  box.exec();
}

// The databases the file menu offers: those opened last, kept in the user's
// settings file, and the demo database while the settings name none.
class RecentDatabases {
public:
  RecentDatabases(QtMainWindow& frame, bool offerDemo) : frame_(frame), offerDemo_(offerDemo) {
    if (file_) {
      if (const Result<QStringList> list = readRecentDatabases(*file_))
        list_ = *list;
      else
        frame_.statusBar()->showMessage(list.message());
    }
    frame_.setRecentDatabases(list_);
  }

  QStringList offered() const {
    QStringList offered = list_;
    if (offerDemo_ && !defaultDemoDatabase().isEmpty()) offered << defaultDemoDatabase();
    return offered;
  }

  // The demo database is not one the user chose.
  void remember(const QString& database) {
    if (!file_ || database == defaultDemoDatabase() || list_.value(0) == database) return;
    if (const Status kept = rememberRecentDatabase(*file_, database); !kept) {
      frame_.statusBar()->showMessage(kept.message());
      return;
    }
    list_.removeAll(database);
    list_.prepend(database);
    list_ = list_.mid(0, kRecentDatabaseCount);
    frame_.setRecentDatabases(list_);
  }

private:
  QtMainWindow& frame_;
  const bool offerDemo_;
  const std::optional<QString> file_ = userSettingsFile();
  QStringList list_;
};

}  // namespace

int runGui(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("打开主窗口和售后服务月报窗口"));
  if (const std::optional<int> ended = run.parse()) return *ended;

  Result<Session> first = openSession(run.parser(), WithoutDatabase::UseDemo, EmptyStation::Note);
  if (first && first->host.uploadDir.isEmpty()) first = Failure{noUserFolderMessage()};
  if (!first) {
    showError(nullptr, first.message());
    return run.fail(first.message());
  }
  std::optional<Session> session = std::move(*first);

  QtMainWindow frame(session->host.gs_title);
  QtHost host(frame, uploadWriter(session->host.gs_tsxx));
  // The station the group overview chose for the window, which its title
  // names, and the window shown.
  QString chosenStation;
  QPointer<ReportWindowView> shown;
  frame.setReportWindowFactory([&] {
    // The user's 上载(&2) asks first about flags no note acknowledges.
    ReportWindow::Commands commands = reportWindowCommands();
    commands.upload = askingAboutOpenFlags(std::move(commands.upload));
    ReportWindowView* view = openReportWindowInFrame(frame, session->host, *session->sqlca, host, std::move(commands));
    connectReportExport(frame, *view);
    attachInsight(frame, *view);
    attachReview(frame, *view);
    if (!chosenStation.isEmpty())
      frame.setWindowTitle(frame.windowTitle() + QStringLiteral("　服务站 %1").arg(chosenStation));
    shown = view;
    return view;
  });
  auto* databaseLabel = new QLabel(&frame);
  frame.statusBar()->addPermanentWidget(databaseLabel);
  showDatabase(frame, *databaseLabel, *session);
  // The status bar tells when a lost connection was opened again.
  const auto watchConnection = [&frame](Session& watched) {
    watched.sqlca->setReconnectHook([&frame](bool reconnected) {
      frame.statusBar()->showMessage(reconnected ? QStringLiteral("与数据库的连接已断开，已重新连接")
                                                 : QStringLiteral("与数据库的连接已断开，重新连接未成功"));
    });
  };
  watchConnection(*session);
  RecentDatabases recent(frame, session->host.database == defaultDemoDatabase());
  recent.remember(session->host.database);

  // Another database replaces the report window's: the window closes first,
  // asking to save unsaved corrections, and a refused close keeps it. The
  // session it leaves stays open until the next switch, while the closed
  // window's widgets are still being taken down.
  std::optional<Session> retired;
  const auto switchTo = [&](const QString& database) {
    if (database.isEmpty()) return;
    frame.closeReportWindow();
    if (frame.reportWindow()) return;
    HostValues values = session->host;
    values.database = database;
    values.stationNote.clear();
    Result<Session> opened = openSession(values, WithoutDatabase::UseDemo, EmptyStation::Note);
    if (!opened) {
      showError(&frame, opened.message());
    } else {
      retired = std::move(session);
      session = std::move(*opened);
      showDatabase(frame, *databaseLabel, *session);
      watchConnection(*session);
      recent.remember(session->host.database);
    }
    frame.openReportWindow();
  };
  QObject::connect(&frame, &QtMainWindow::openDatabaseRequested, &frame,
                   [&] { switchTo(chooseDatabase(&frame, recent.offered())); });
  QObject::connect(&frame, &QtMainWindow::databaseChosen, &frame, switchTo);
  // The overview reads on a connection of its own, outside the window's
  // transaction. A double-click shows that station's report of the period
  // in the window, with the station's own host values.
  QPointer<GroupOverviewView> overview;
  const auto readOverview = [&](const QString& year, const QString& month) -> Result<std::vector<OverviewRow>> {
    const Result<std::unique_ptr<SqlConnection>> db = SqlConnection::open(session->host.database, false);
    if (!db) return db.error();
    return readGroupOverview(session->host, **db, ReportMonth{year, month});
  };
  const auto showStation = [&](const QString& station, const QString& year, const QString& month) {
    frame.closeReportWindow();
    if (frame.reportWindow()) return;
    session->host = hostValuesOfStation(session->host, station);
    session->host.stationNote.clear();
    chosenStation = station;
    frame.openReportWindow();
    if (!shown) return;
    ReportWindow& window = shown->window();
    window.userEditedSle1(year);
    window.finishSle1Edit();
    window.userEditedSle2(month);
    window.finishSle2Edit();
    window.cb_1_clicked();
  };
  QObject::connect(&frame, &QtMainWindow::groupOverviewRequested, &frame, [&] {
    if (!overview) {
      overview = new GroupOverviewView(readOverview, session->host.gs_dqn, session->host.gs_dqy, &frame);
      overview->setWindowFlag(Qt::Window);
      overview->setAttribute(Qt::WA_DeleteOnClose);
      QObject::connect(overview, &GroupOverviewView::stationChosen, &frame, showStation);
    }
    overview->show();
    overview->raise();
    overview->activateWindow();
  });
  const auto unhook = qScopeGuard([&] {
    for (std::optional<Session>* kept : {&session, &retired})
      if (*kept) (*kept)->sqlca->setReconnectHook({});
  });

  // The size and place of the last run; on the first the window fits the
  // screen once the window manager has framed it.
  const Result<bool> restored = restoreWindowGeometry(frame);
  if (!restored) frame.statusBar()->showMessage(restored.message());
  frame.show();
  if (!restored.value_or(false)) QTimer::singleShot(0, &frame, [&frame] { fitWindowToScreen(frame); });
  frame.openReportWindow();
  const int status = QApplication::exec();
  if (const Status kept = keepWindowGeometry(frame); !kept) qWarning("%s", qPrintable(kept.message()));
  return status;
}

}  // namespace xl
