#include "window/station_parameters.h"

#include <QDate>
#include <initializer_list>
#include <utility>

namespace xl {

namespace {

// One single-row read of the station's row in `table` into `targets`, by
// column. The targets take the row's values only when exactly one row was
// read; otherwise they keep what they held.
void readStationRow(ReportContext& context, const QString& table,
                    std::initializer_list<std::pair<const char*, Int*>> targets) {
  QStringList columns;
  for (const auto& target : targets) columns << QString::fromLatin1(target.first);
  const auto row = context.sqlca.selectRow(
      QStringLiteral("SELECT %1 FROM %2 WHERE cgsh = ?").arg(columns.join(QStringLiteral(", ")), table),
      {Value(context.host.gs_yhssgsh)});
  if (!row || context.sqlca.lastRowCount() != 1) return;
  size_t i = 0;
  for (const auto& target : targets) *target.second = decimalFromSql((*row)[i++]).toInt();
}

// A date as the window keeps it: "yyyy/mm/dd"; the empty text for no date.
QString periodDateText(const QDate& date) {
  return date.isValid() ? date.toString(QStringLiteral("yyyy/MM/dd")) : QString();
}

}  // namespace

void readStationParameters(ReportContext& context) {
  WorkingValues& v = context.values;
  v.ii_bs = 0;
  v.ii_jsff = 0;
  v.ii_xc = 0;
  v.ii_gfsl = 0;
  v.ii_xj = 0;
  readStationRow(context, QStringLiteral("dxl022"), {{"lbs", &v.ii_bs}});
  v.is_qsrq = periodDateText(context.host.gd_qsrq);
  v.is_jzrq = periodDateText(context.host.gd_jzrq);
  readStationRow(context, QStringLiteral("dxl018"),
                 {{"ljsff", &v.ii_jsff}, {"lxchs", &v.ii_xc}, {"ngfsl", &v.ii_gfsl}});
  readStationRow(context, QStringLiteral("dbj013"), {{"lxjhs", &v.ii_xj}});
}

}  // namespace xl
