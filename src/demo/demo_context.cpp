/*
 * Supplies the draws and number formats that the writers of the demo station share. Dates follow
 * the context's period and history, and all chance comes from the caller's Random, so the order of
 * draws decides the data.
 */
#include "demo/demo_context.h"

namespace xl::demo {

QDate businessDay(Random& random, const Context& context) {
  // The chance is drawn before the month is tested, so this draw is used up in either case.
  const bool late = random.percent(2) && !context.inProgress();
  if (const int years = context.options.historyYears) {
    const QDate first = context.periodStart.addYears(-years);
    const QDate day = first.addDays(random.between(0, first.daysTo(context.lastDay)));
    // The few settled late are of the current month's orders, as without
    // history: the months before were complete when they were reported.
    return late && day >= context.periodStart ? context.afterEnd(static_cast<int>(random.between(1, 5))) : day;
  }
  if (late) return context.afterEnd(static_cast<int>(random.between(1, 5)));
  // Up to 90 days back; the other draws fall between the period start and lastDay.
  if (random.percent(5)) return context.periodStart.addDays(-random.between(1, 90));
  return context.periodStart.addDays(random.between(0, context.periodStart.daysTo(context.lastDay)));
}

long long ordersInMonth(const Context& context) {
  // 500 orders with 2 years of history make 500 / 25 = 20 a month; without history the divisor is
  // 1. The remainder is dropped.
  return context.options.orders / (12LL * context.options.historyYears + 1);
}

QString documentNumber(const Context& context, const char* prefix, long long n) {
  // Station 01 and n = 42 give the prefix followed by 0100000042.
  return QString::fromLatin1(prefix) + context.options.station + QStringLiteral("%1").arg(n, 8, 10, QChar(u'0'));
}

// From 08:00 to 18:30, counted from midnight.
int workingSecond(Random& random) { return static_cast<int>(random.between(8 * 3600, 18 * 3600 + 1800)); }

QVariant invoiceNumber(Invoice invoice, const char* prefix, int serial) {
  if (invoice == Invoice::Blank) return QStringLiteral(" ");
  if (invoice == Invoice::None) return QVariant();
  return QString::fromLatin1(prefix) + QStringLiteral("%1").arg(serial, 8, 10, QChar(u'0'));
}

}  // namespace xl::demo
