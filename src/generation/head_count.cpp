/*
 * Converts a worker figure to an integer and builds SQL that weights three staff columns by
 * percentages.
 */
#include "generation/head_count.h"

namespace xl {

Int productiveWorkersHeadCount(const Decimal& id_scxry) { return id_scxry.toInt(); }

namespace {

QString effectiveStaffSql(const char* skilled, const char* semiSkilled, const char* apprentices) {
  // For example, 10, 4 and 2 staff at 100, 50 and 25 give 1250 / 100.0 = 12.5.
  return QStringLiteral("(%1 * nslnl + %2 * nbslnl + %3 * nxtnl) / 100.0")
      .arg(QLatin1String(skilled), QLatin1String(semiSkilled), QLatin1String(apprentices));
}

}  // namespace

QString mechanicalStaffSql() { return effectiveStaffSql("njdslgr", "njdbslgr", "njdxtgr"); }
QString bodyPaintStaffSql() { return effectiveStaffSql("nbjslgr", "nbjbslgr", "nbjxtgr"); }

}  // namespace xl
