/*
 * Computes the working values of the host's current month with no window open. The steps share one
 * WorkingValues through the context: parameters first, then the period and fill flag, then
 * wf_get11. A ReportRead gathers failures on the side, so its outcome is judged before the values
 * are handed out.
 */
#include "app/current_month_generation.h"

#include "generation/statistics.h"
#include "model/monthly_record_lookup.h"
#include "model/report_codes.h"
#include "window/report_read.h"
#include "window/report_window.h"
#include "window/station_parameters.h"

namespace xl {

std::optional<WorkingValues> generateCurrentMonth(const HostValues& host, SqlConnection& sqlca, QTextStream& notices) {
  WorkingValues values = WorkingValues::starting();
  ReportContext context{host, sqlca, values};
  ReportRead read(sqlca, kGenerationReadWorkers);
  read.startDamageCheck();
  read.checkNumbers(host.gs_yhssgsh);
  readStationParameters(context);
  values.ii_fs = kFillNotLoaded;

  const int status = lookUpMonthlyRecord(sqlca, host.gs_yhssgsh, host.gs_dqn, host.gs_dqy);
  if (status == SqlConnection::kError) {
    notices << ReportWindow::incompleteNotice(read.outcome().message()) << '\n';
    return std::nullopt;
  }
  // A missing record is only announced and the run goes on; kError above ends it.
  if (status == SqlConnection::kNotFound)
    notices << QStringLiteral("服务站 %1 没有 %2 年 %3 月的月报记录，月报中手工填写的数据不会读入")
                   .arg(host.gs_yhssgsh, host.gs_dqn, host.gs_dqy)
            << '\n';

  values.is_dqn = host.gs_dqn;
  values.is_dqy = host.gs_dqy;
  values.ii_fs = kFillGenerated;
  wf_get11(context);
  // Completes the check begun by startDamageCheck() and must come before outcome() is asked, or
  // damage would go unreported.
  read.checkDamage();
  if (const Status complete = read.outcome(); !complete) {
    notices << ReportWindow::incompleteNotice(complete.message()) << '\n';
    return std::nullopt;
  }
  return values;
}

}  // namespace xl
