/*
 * Moves between months by turning the texts into numbers and formatting them back with leading
 * zeros, which equality and keys depend on: 2026 and 5 become "2026" and "05".
 */
#include "window/report_month.h"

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
  // January 2026 leads back to December 2025.
  return m <= 1 ? monthOf(y - 1, 12) : monthOf(y, m - 1);
}

ReportMonth ReportMonth::next() const {
  const int y = year.toInt();
  const int m = month.toInt();
  return m >= 12 ? monthOf(y + 1, 1) : monthOf(y, m + 1);
}

ReportMonth ReportMonth::yearBefore() const { return monthOf(year.toInt() - 1, month.toInt()); }

QString ReportMonth::text() const { return year + u'-' + month; }

}  // namespace xl
