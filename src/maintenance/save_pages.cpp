#include "maintenance/save_pages.h"

#include "maintenance/change_log.h"
#include "model/monthly_record_lookup.h"
#include "model/report_damage.h"
#include "platform/transaction_guard.h"
#include "window/report_window.h"

#include <QDateTime>
#include <QTime>
#include <optional>

namespace xl {

namespace {

const QString kNoProfile = QStringLiteral("请维护月报固定信息及参数");
const QString kCommitFailed = QStringLiteral("更新失败!");
// The failure message of pages 2 ... 8, by the number of the form dw_1 ... dw_7.
const QString kPageFailed[] = {QStringLiteral("第二页更新失败！"), QStringLiteral("第三页更新失败！"),
                               QStringLiteral("第四页更新失败！"), QStringLiteral("第五页更新失败！"),
                               QStringLiteral("第六页更新失败！"), QStringLiteral("第七页更新失败！"),
                               QStringLiteral("第八页更新失败！")};
// Page 5's form keeps its database errors to itself: its failure is the
// command's message alone.
constexpr int kSilentForm = 4;

// The profile figures of pages 2 and 3 that the save copies into the current
// month's record.
const QStringList kPage2Copy{QStringLiteral("njdslgr"),  QStringLiteral("nbjslgr"),  QStringLiteral("nslnl"),
                             QStringLiteral("njdbslgr"), QStringLiteral("nbjbslgr"), QStringLiteral("nbslnl"),
                             QStringLiteral("njdxtgr"),  QStringLiteral("nbjxtgr"),  QStringLiteral("nxtnl"),
                             QStringLiteral("nfscxry"),  QStringLiteral("nywjd")};
const QStringList kPage3Copy{QStringLiteral("njdgw"), QStringLiteral("nbjgw"), QStringLiteral("nysjjdgw"),
                             QStringLiteral("nysjbjgw"), QStringLiteral("ntcw")};

// The copy takes the figures as the profile stores them inside the save's
// transaction, after the save's own update of the profile: a figure another
// user saved meanwhile is copied as stored, never as this window loaded it.
// Bound: the station, then the station, year and month of the record.
QString copyStatement(const QStringList& columns) {
  return QStringLiteral("UPDATE dxl023 SET (%1) = (SELECT %1 FROM dxl022 WHERE cgsh = ?) WHERE %2")
      .arg(columns.join(QStringLiteral(", ")), QLatin1String(kMonthlyRecordKeyFilter));
}

const QString kStale = QStringLiteral("月报已被其他用户修改（%1：%2 现为 %3），请重新载入后再保存");

// A figure of dw_<form> as its page names it: its row's caption and its column.
QString figureName(const PageForm& form, const QString& column) {
  const QString label = form.definition().fieldLabel(column);
  return label.isEmpty() ? column : label + u' ' + column;
}

class Save {
public:
  explicit Save(ReportWindow& window) : window_(window), sqlca_(window.sqlca()), host_(window.host()) {}

  void run() {
    if (window_.dw_1().rowCount() == 0) {
      window_.services().messageBox(host_.gs_tsxx, kNoProfile);
      return;
    }
    // A read-only file or a standby server takes no save: the user hears why before any page.
    if (!sqlca_.checkWritable()) {
      window_.services().messageBox(host_.gs_tsxx, QStringLiteral("月报未保存：%1").arg(sqlca_.lastError()));
      return;
    }
    // Damaged report tables take no save: their index lookups can miss the rows written.
    if (const Status whole = storedReportDamage(sqlca_); !whole) {
      window_.services().messageBox(host_.gs_tsxx, whole.message());
      return;
    }
    // Where the log's table cannot be made, the save's write of the log fails.
    ensureChangeLog(sqlca_);
    const ChangeAuthor author = currentAuthor(sqlca_);
    // Nothing is written outside the transaction: without it the first page fails.
    if (!sqlca_.beginWrite()) return failPage(1);
    TransactionGuard transaction(sqlca_);
    ensureChangeLog(sqlca_);
    for (int form = 1; form <= kSavedForms; ++form) {
      if (window_.form(form).update() != 1) return failPage(form);
      if (form == 1 && !copy(kPage2Copy, window_.dw_1())) return failPage(form);
      if (form == 2 && !copy(kPage3Copy, window_.dw_2())) return failPage(form);
    }
    if (!writeChangeLog(sqlca_, changes(author))) {
      window_.services().messageBox(host_.gs_tsxx, kCommitFailed, Host::Buttons::Ok, 1, sqlca_.lastError());
      return;
    }
    if (const Status committed = transaction.commit(); !committed) {
      // The failed commit is rolled back before the user hears of it.
      window_.services().messageBox(host_.gs_tsxx, kCommitFailed, Host::Buttons::Ok, 1, committed.message());
      return;
    }
    for (int form = 1; form <= kSavedForms; ++form) window_.form(form).resetUpdate();
    window_.noteSaved();
    window_.services().showStatusMessage(
        QStringLiteral("月报已保存 %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
  }

private:
  // A copy that changes no row finds no record of the current period. The
  // figures the window's report was made with must be those the profile
  // stores: a head count saved by another user meanwhile makes it stale.
  bool copy(const QStringList& columns, PageForm& form) {
    const long long changed =
        sqlca_.execute(copyStatement(columns), {host_.gs_yhssgsh, host_.gs_yhssgsh, host_.gs_dqn, host_.gs_dqy});
    if (changed < 1 && sqlca_.sqlStatus() != SqlConnection::kError)
      missingRecord_ = QStringLiteral("没有本月 (%1年%2月) 的月报记录").arg(host_.gs_dqn, host_.gs_dqy);
    return changed >= 1 && form.checkStored(columns) == 1;
  }

  // One entry per figure the forms change; a profile figure belongs to the
  // current month, into whose record the save copies it.
  std::vector<ChangeLogEntry> changes(const ChangeAuthor& author) const {
    const QString now = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    std::vector<ChangeLogEntry> entries;
    for (int number = 1; number <= kSavedForms; ++number) {
      const PageForm& form = window_.form(number);
      const bool profile = form.definition().keyColumns.size() == 1;
      for (const PageForm::Change& c : form.changes())
        entries.push_back({form.item(c.row, QStringLiteral("cgsh")).toText(),
                           profile ? host_.gs_dqn : form.item(c.row, QStringLiteral("cnf")).toText(),
                           profile ? host_.gs_dqy : form.item(c.row, QStringLiteral("cyf")).toText(),
                           form.definition().updateTable, c.column, c.before.toText(), c.after.toText(),
                           author.databaseUser, author.osUser, author.hostName, now});
    }
    return entries;
  }

  // The page's message; the rollback follows when the save returns. A row
  // that another user changed since the window loaded it says so instead.
  void failPage(int form) {
    if (const auto& stale = window_.form(form).staleFigure()) {
      window_.services().messageBox(
          host_.gs_tsxx, kStale.arg(ReportWindow::pageCaption(form + 1), figureName(window_.form(form), stale->column),
                                    stale->storedText));
      return;
    }
    QString detail;
    if (form != kSilentForm) detail = sqlca_.sqlStatus() == SqlConnection::kError ? sqlca_.lastError() : missingRecord_;
    window_.services().messageBox(host_.gs_tsxx, kPageFailed[form - 1], Host::Buttons::Ok, 1, detail);
  }

  ReportWindow& window_;
  SqlConnection& sqlca_;
  const HostValues& host_;
  QString missingRecord_;
};

}  // namespace

void savePages(ReportWindow& window) { Save(window).run(); }

}  // namespace xl
