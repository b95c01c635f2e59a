#include "demo/demo_context.h"
#include "demo/demo_format.h"
#include "demo/demo_table_rows.h"

#include <algorithm>
#include <array>

namespace xl::demo {

namespace {

// Unit cost in cents: mostly small parts (filters, bolts, fluids), some
// assemblies, a few expensive body and engine parts.
long long unitCost(Random& random) {
  const int tier = random.weighted(std::array<int, 3>{60, 30, 10});
  if (tier == 0) return random.between(500, 8000);
  if (tier == 1) return random.between(8000, 60000);
  return random.between(60000, 300000);
}

Status writeStock(Context& context, Random& random) {
  TableRows insert(context, QStringLiteral("dbj030"),
                   {QStringLiteral("cgsh"), QStringLiteral("cckbh"), QStringLiteral("cbjbh"), QStringLiteral("ndj"),
                    QStringLiteral("nkcsl")});
  const QString make = context.options.reportType == 1 ? QStringLiteral("V") : QStringLiteral("K");
  const int kinds = std::clamp(context.options.orders, 150, 5000);
  for (int i = 0; i < kinds; ++i) {
    Part part{make + QStringLiteral("%1").arg(1000000 + i * 7 + random.between(0, 6)), unitCost(random)};
    // The main store holds every part; the body shop's store a few of them.
    // A stock without warehouse and part numbers keeps one row a part, of
    // both stores' quantities: the same stock value and number of parts.
    long long partQuantity = 0;
    for (const char* store : {"01", "02"}) {
      if (store[1] == '2' && !random.percent(15)) continue;
      // Few of the expensive parts, many of the small ones; some run out.
      const long long most = part.unitCost > 60000 ? 3 : part.unitCost > 8000 ? 12 : 40;
      const long long quantity = random.percent(5) ? 0 : random.between(1, most);
      context.stockValue += part.unitCost * quantity;
      partQuantity += quantity;
      if (context.options.columns != SchemaColumns::All) continue;
      if (Status written = insert.add({context.options.station, QString::fromLatin1(store), part.number,
                                       fixedText(part.unitCost, 2), fixedText(quantity * 100, 2)});
          !written)
        return written;
    }
    if (context.options.columns == SchemaColumns::Required)
      if (Status written = insert.add({context.options.station, QString(), part.number, fixedText(part.unitCost, 2),
                                       fixedText(partQuantity * 100, 2)});
          !written)
        return written;
    context.parts.push_back(std::move(part));
  }
  return insert.finish();
}

// Purchase orders before, inside and after the period; the first three
// show one of each.
Status writePurchaseOrders(Context& context, Random& random) {
  TableRows insert(context, QStringLiteral("dbj022"),
                   {QStringLiteral("cgsh"), QStringLiteral("cdddh"), QStringLiteral("dddrq")});
  const std::array<QDate, 3> showcases{context.dayInMonth(3), context.periodStart.addDays(-20), context.afterEnd(2)};
  // Parts are ordered about every working day, more often at a busy station.
  const int count = std::max(30, context.options.orders / 15);
  for (int i = 0; i < count; ++i) {
    const QDate day =
        i < static_cast<int>(showcases.size()) ? showcases[static_cast<size_t>(i)] : businessDay(random, context);
    if (day >= context.periodStart && day <= context.periodEnd) ++context.purchaseOrdersInPeriod;
    if (Status written = insert.add(
            {context.options.station, documentNumber(context, "DD", i + 1), dateTimeText(day, workingSecond(random))});
        !written)
      return written;
  }
  return insert.finish();
}

}  // namespace

Status writeParts(Context& context) {
  Random random(context.options.seed, kPartsStream);
  if (Status written = writeStock(context, random); !written) return written;
  return writePurchaseOrders(context, random);
}

}  // namespace xl::demo
