/*
 * Fills the working values with one station's settings through three queries keyed by the same
 * station value, and takes two dates from the host. It returns no status: ReportWindow::open keeps
 * a ReportRead alive around the call and takes failures from its outcome.
 */
#include "window/station_parameters.h"

#include "platform/select_into.h"

#include <QDate>

namespace xl {

namespace {

// A date as the window keeps it: "yyyy/mm/dd"; the empty text for no date.
QString periodDateText(const QDate& date) {
  // Capital MM is the month in Qt formats, lowercase mm the minutes: 5 March 2026 gives
  // "2026/03/05".
  return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

}  // namespace

void readStationParameters(ReportContext& context) {
  WorkingValues& v = context.values;
  SqlConnection& sqlca = context.sqlca;
  const std::vector<Value> station{context.host.gs_yhssgsh};
  v.ii_bs = 0;
  v.ii_jsff = 0;
  v.ii_xc = 0;
  v.ii_gfsl = 0;
  v.ii_xj = 0;
  selectInto(sqlca, QStringLiteral("SELECT lbs FROM dxl022 WHERE cgsh = ?"), station, {v.ii_bs});
  v.is_qsrq = periodDateText(context.host.gd_qsrq);
  v.is_jzrq = periodDateText(context.host.gd_jzrq);
  // Targets follow the column order.
  selectInto(sqlca, QStringLiteral("SELECT ljsff, lxchs, ngfsl FROM dxl018 WHERE cgsh = ?"), station,
             {v.ii_jsff, v.ii_xc, v.ii_gfsl});
  selectInto(sqlca, QStringLiteral("SELECT lxjhs FROM dbj013 WHERE cgsh = ?"), station, {v.ii_xj});
}

}  // namespace xl
