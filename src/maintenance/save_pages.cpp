#include "maintenance/save_pages.h"

#include "model/monthly_record_lookup.h"
#include "model/report_damage.h"
#include "platform/transaction_guard.h"
#include "window/report_window.h"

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

// The copies of the profile figures of pages 2 and 3 into the current
// month's record; the figures are bound in the order of their columns here,
// then the station, the year and the month.
const QStringList kPage2Copy{QStringLiteral("njdslgr"),  QStringLiteral("nbjslgr"),  QStringLiteral("nslnl"),
                             QStringLiteral("njdbslgr"), QStringLiteral("nbjbslgr"), QStringLiteral("nbslnl"),
                             QStringLiteral("njdxtgr"),  QStringLiteral("nbjxtgr"),  QStringLiteral("nxtnl"),
                             QStringLiteral("nfscxry"),  QStringLiteral("nywjd")};
// Of those, the figures that the command holds as whole numbers.
const QStringList kPage2Whole{QStringLiteral("nslnl"), QStringLiteral("nbslnl"), QStringLiteral("nxtnl"),
                              QStringLiteral("nfscxry"), QStringLiteral("nywjd")};
const QStringList kPage3Copy{QStringLiteral("njdgw"), QStringLiteral("nbjgw"), QStringLiteral("nysjjdgw"),
                             QStringLiteral("nysjbjgw"), QStringLiteral("ntcw")};

QString copyStatement(const QStringList& columns) {
  return QStringLiteral("UPDATE dxl023 SET %1 = ? WHERE %2")
      .arg(columns.join(QStringLiteral(" = ?, ")), QLatin1String(kMonthlyRecordKeyFilter));
}

// Row 1 of the form, read as decimals; those in `whole` converted to whole
// numbers. NULL stays NULL.
std::vector<Value> figuresOf(const PageForm& form, const QStringList& columns, const QStringList& whole) {
  std::vector<Value> figures;
  for (const QString& column : columns) {
    const Decimal figure = form.itemDecimal(1, column);
    figures.push_back(whole.contains(column) ? Value(figure.toInt()) : Value(figure));
  }
  return figures;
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
    // A damaged file takes no save: its index lookups can miss the rows written.
    if (const QString damage = reportDamage(sqlca_); !damage.isEmpty()) {
      window_.services().messageBox(host_.gs_tsxx, damage);
      return;
    }
    // Nothing is written outside the transaction: without it the first page fails.
    if (!sqlca_.beginWrite()) return failPage(1);
    TransactionGuard transaction(sqlca_);
    for (int form = 1; form <= kSavedForms; ++form) {
      if (window_.form(form).update() != 1) return failPage(form);
      if (form == 1 && !copy(kPage2Copy, kPage2Whole, window_.dw_1())) return failPage(form);
      if (form == 2 && !copy(kPage3Copy, {}, window_.dw_2())) return failPage(form);
    }
    if (!transaction.commit()) {
      // The failed commit is rolled back before the user hears of it.
      window_.services().messageBox(host_.gs_tsxx, kCommitFailed, Host::Buttons::Ok, 1, transaction.commitError());
      return;
    }
    for (int form = 1; form <= kSavedForms; ++form) window_.form(form).resetUpdate();
    window_.noteSaved();
    window_.services().showStatusMessage(
        QStringLiteral("月报已保存 %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
  }

private:
  // A copy that changes no row finds no record of the current period.
  bool copy(const QStringList& columns, const QStringList& whole, const PageForm& form) {
    std::vector<Value> params = figuresOf(form, columns, whole);
    params.insert(params.end(), {host_.gs_yhssgsh, host_.gs_dqn, host_.gs_dqy});
    const long long changed = sqlca_.execute(copyStatement(columns), params);
    if (changed < 1 && sqlca_.sqlStatus() != SqlConnection::kError)
      missingRecord_ = QStringLiteral("没有本月 (%1年%2月) 的月报记录").arg(host_.gs_dqn, host_.gs_dqy);
    return changed >= 1;
  }

  // The page's message; the rollback follows when the save returns.
  void failPage(int form) {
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
