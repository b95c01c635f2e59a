#include "insight/stored_report.h"

#include "generation/generate_command.h"
#include "model/monthly_record_lookup.h"

namespace xl {

namespace {

ReportMonth monthOf(int year, int month) {
  return {QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0')),
          QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))};
}

}  // namespace

ReportMonth ReportMonth::previous() const {
  const int y = year.toInt();
  const int m = month.toInt();
  return m <= 1 ? monthOf(y - 1, 12) : monthOf(y, m - 1);
}

ReportMonth ReportMonth::yearBefore() const { return monthOf(year.toInt() - 1, month.toInt()); }

QString ReportMonth::text() const { return year + u'-' + month; }

StoredReport::StoredReport(const HostValues& host, SqlConnection& sqlca) : window_(host, sqlca, silent_) {}

Result<std::unique_ptr<StoredReport>> StoredReport::load(const HostValues& host, SqlConnection& sqlca,
                                                         const ReportMonth& month) {
  const int status = lookUpMonthlyRecord(sqlca, host.gs_yhssgsh, month.year, month.month);
  if (status == SqlConnection::kError)
    return Failure{QStringLiteral("读取 %1 的月报时数据库出错：%2").arg(month.text(), sqlca.lastError())};
  if (status != SqlConnection::kFound) return std::unique_ptr<StoredReport>();
  std::unique_ptr<StoredReport> report(new StoredReport(host, sqlca));
  ReportWindow& window = report->window_;
  window.open();
  window.values().is_dqn = month.year;
  window.values().is_dqy = month.month;
  showStoredReport(window);
  if (const Status complete = window.figuresComplete(); !complete)
    return Failure{QStringLiteral("读取 %1 的月报时数据库出错：%2").arg(month.text(), complete.message())};
  return report;
}

Decimal shownNumber(const PageForm& form, const QString& field) {
  if (form.rowCount() < 1) return {};
  if (form.definition().computedField(field)) return form.computed(1, field);
  return form.itemDecimal(1, field);
}

}  // namespace xl
