#include "demo/demo_context.h"
#include "demo/demo_format.h"
#include "demo/demo_issues.h"

#include <algorithm>
#include <array>

namespace xl::demo {

namespace {

struct SalePlan {
  char settlement = '1';  // cjsfs: '1' paid at once, '2' on account
  Invoice invoice = Invoice::None;
  bool financeSettled = true;  // lflbs
  int documents = 1;           // issue documents serving the order
  QDate paid;
  int second = 0;
};

// The first orders show every case the parts retail figures tell apart;
// the rest are drawn at random.
constexpr int kShowcases = 7;

// Sales orders paid at once in percent, the rest on account, and the
// percent of each with an invoice.
constexpr int kPaidAtOncePercent = 65;
constexpr int kInvoicedPaidAtOncePercent = 50;
constexpr int kInvoicedOnAccountPercent = 75;
// Orders served by no, one or two issue documents, in percent.
constexpr std::array<int, 3> kDocuments{8, 88, 4};
constexpr std::pair<int, int> kLines{1, 3};
// Retail prices include the 13 % tax on a margin of 30 to 60 %.
constexpr std::pair<int, int> kMarkup{130, 160};

// One sales order for every three repair orders.
long long salesOrders(long long repairOrders) { return std::max<long long>(kShowcases, repairOrders / 3); }

SalePlan showcase(int index, Random& random, const Context& context) {
  SalePlan plan;
  plan.paid = context.dayInMonth(index + 2);
  plan.second = workingSecond(random);
  switch (index) {
    case 1:  // on account, invoiced
      plan.settlement = '2';
      plan.invoice = Invoice::Issued;
      break;
    case 2:  // on account, no invoice yet
      plan.settlement = '2';
      plan.financeSettled = false;
      break;
    case 3:  // settled by finance, no parts issued for it
      plan.documents = 0;
      break;
    case 4:  // served by two issue documents
      plan.documents = 2;
      break;
    case 5:  // paid after the period end
      plan.paid = context.afterEnd(2);
      break;
    case 6:  // on account with a blank invoice number
      plan.settlement = '2';
      plan.invoice = Invoice::Blank;
      plan.financeSettled = false;
      break;
  }
  return plan;
}

SalePlan randomPlan(Random& random, const Context& context) {
  SalePlan plan;
  plan.settlement = random.percent(kPaidAtOncePercent) ? '1' : '2';
  if (random.percent(plan.settlement == '1' ? kInvoicedPaidAtOncePercent : kInvoicedOnAccountPercent))
    plan.invoice = Invoice::Issued;
  else
    plan.invoice = random.percent(10) ? Invoice::Blank : Invoice::None;
  const bool collectable = plan.settlement == '1' || plan.invoice == Invoice::Issued;
  plan.financeSettled = random.percent(collectable ? 88 : 15);
  plan.documents = random.weighted(kDocuments);
  plan.paid = businessDay(random, context);
  plan.second = workingSecond(random);
  return plan;
}

}  // namespace

Status writeSalesOrders(Context& context) {
  Random random(context.options.seed, kSalesStream);
  TableRows orders(context, QStringLiteral("dbj033"),
                   {QStringLiteral("cgsh"), QStringLiteral("cxsdh"), QStringLiteral("nje"), QStringLiteral("nse"),
                    QStringLiteral("lflbs"), QStringLiteral("cjsfs"), QStringLiteral("cfph"), QStringLiteral("dfkrq")});
  TableRows lines(context, QStringLiteral("dbj034"),
                  {QStringLiteral("cxsdh"), QStringLiteral("nxh"), QStringLiteral("cbjbh"), QStringLiteral("nxssl"),
                   QStringLiteral("ncbdj")});
  IssueDocuments documents(context);

  const int count = static_cast<int>(salesOrders(context.options.orders));
  for (int i = 0; i < count; ++i) {
    const SalePlan plan = i < kShowcases ? showcase(i, random, context) : randomPlan(random, context);
    const QString number = documentNumber(context, "XS", i + 1);
    const std::vector<PartLine> sold =
        pickLines(random, context, static_cast<int>(random.between(kLines.first, kLines.second)));
    const long long amount = costOf(sold) * random.between(kMarkup.first, kMarkup.second) / 100;
    const long long tax = (amount * 13 + 56) / 113;
    const QVariant invoice = invoiceNumber(plan.invoice, "XF", i + 1);
    if (Status written = orders.add({context.options.station, number, fixedText(amount, 2), fixedText(tax, 2),
                                     plan.financeSettled ? 1 : 0, QString(QChar::fromLatin1(plan.settlement)), invoice,
                                     dateTimeText(plan.paid, plan.second)});
        !written)
      return written;
    int lineNumber = 0;
    for (const PartLine& line : sold)
      if (Status written = lines.add({number, ++lineNumber, line.part->number, fixedText(line.quantity, 2),
                                      fixedText(line.part->unitCost, 2)});
          !written)
        return written;
    // A second document issues the first line once more (a part fetched
    // again); the order still counts once.
    for (int d = 0; d < plan.documents; ++d)
      if (Status written =
              documents.add(QVariant(), number, d == 0 ? std::span<const PartLine>(sold) : std::span(sold).first(1));
          !written)
        return written;
  }
  if (Status written = orders.finish(); !written) return written;
  if (Status written = lines.finish(); !written) return written;
  return documents.finish();
}

void addUsualSales(const Context& context, long long orders, UsualMonth& month) {
  // With the finance module off a sale counts when an issue document serves
  // it and it is paid at once or invoiced on account; per mille.
  const long long counted = (1000 - kDocuments[0] * 10) *
                            (kPaidAtOncePercent * 10 + (100 - kPaidAtOncePercent) * kInvoicedOnAccountPercent / 10) /
                            1000;
  const long long drawn = salesOrders(orders) - kShowcases;
  const long long cost = drawn * counted * meanLineCost(context) * (kLines.first + kLines.second) / 2 / 1000;
  month.retailCost = cost;
  month.retail = cost * (kMarkup.first + kMarkup.second) / 2 / 113;
}

}  // namespace xl::demo
