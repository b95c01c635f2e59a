/*
 * Builds database text for decimals and date-times by integer arithmetic alone, so no
 * floating-point rounding can creep in.
 */
#include "demo/demo_format.h"

#include <cstdio>

namespace xl::demo {

QString fixedText(long long units, int scale) {
  if (scale <= 0) return QString::number(units);
  long long divisor = 1;
  for (int i = 0; i < scale; ++i) divisor *= 10;
  const long long whole = units / divisor;
  const long long fraction = (units < 0 ? -units : units) % divisor;
  char text[32];
  // The whole part of -5 at scale 2 is 0 and carries no sign, so the prefix supplies it: "-0.05".
  const int length =
      std::snprintf(text, sizeof text, "%s%lld.%0*lld", units < 0 && whole == 0 ? "-" : "", whole, scale, fraction);
  return QString::fromLatin1(text, length);
}

QString dateTimeText(const QDate& day, int secondOfDay) {
  int year = 0, month = 0, date = 0;
  day.getDate(&year, &month, &date);
  char text[32];
  // 86399 gives 23:59:59; hours don't wrap into the next day, so secondOfDay must stay below
  // 86400.
  const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", year, month, date,
                                   secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
  return QString::fromLatin1(text, length);
}

}  // namespace xl::demo
