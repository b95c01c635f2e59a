#include "demo/demo_context.h"
#include "demo/demo_format.h"
#include "demo/demo_issues.h"

#include <algorithm>
#include <array>

namespace xl::demo {

namespace {

// What a repair order is, before its amounts are worked out.
struct OrderPlan {
  int type = 2;       // the digit of the order type "0-" ... "8-"
  char status = '1';  // cxlzt: '1', '2', or '3' for an internal order
  Invoice invoice = Invoice::Issued;
  bool financeSettled = true;  // lflbs
  bool firstService = false;   // lsb
  bool claim = false;          // lsp
  bool free = false;           // nhj 0: the customer pays nothing
  QDate day;                   // settlement; for an internal order the first dispatch
  int second = 0;
  int model = 0;                  // index in the models; -1 for a code the model table lacks
  std::vector<QVariant> natures;  // cxz of each work item
};

// What the order types are like, by the digit of "0-" ... "8-".
struct OrderTypeMix {
  int share;                      // relative weight among customer orders
  std::pair<int, int> hours;      // labour hours in hundredths, fewest and most
  std::pair<int, int> partLines;  // parts lines, fewest and most
  int mostItems;                  // work items, from one
  int freePercent;                // orders the customer pays nothing for
  int firstServicePercent;        // orders with the first-service flag
  int claimPercent;               // orders with the claim flag
};
constexpr std::array<OrderTypeMix, 9> kMix{{
    {100, {100, 250}, {1, 2}, 2, 40, 90, 1},  // first service
    {80, {150, 700}, {1, 3}, 4, 60, 1, 85},   // warranty claim
    {300, {150, 350}, {1, 4}, 4, 1, 6, 1},    // maintenance
    {140, {200, 1000}, {1, 5}, 4, 1, 1, 4},   // general repair
    {70, {150, 800}, {1, 5}, 4, 1, 1, 4},     // general repair
    {120, {500, 2200}, {2, 6}, 4, 1, 1, 4},   // body/paint
    {30, {50, 400}, {0, 2}, 4, 50, 1, 1},     // repeat repair
    {60, {150, 700}, {1, 5}, 4, 1, 1, 4},     // general repair, and every internal order
    {50, {50, 150}, {0, 1}, 1, 30, 1, 1},     // PDI
}};
constexpr std::array<int, 9> kTypeShare = [] {
  std::array<int, 9> shares{};
  for (size_t type = 0; type < kMix.size(); ++type) shares[type] = kMix[type].share;
  return shares;
}();
constexpr int kInternalPercent = 5;     // internal orders among all orders
constexpr int kPaidAtOncePercent = 72;  // customer orders in status 1, the rest on account
// Orders on account in percent: invoiced, no invoice yet, a blank invoice
// number.
constexpr std::array<int, 3> kOnAccountInvoices{65, 25, 10};
// Item natures 0, 1, 2 and unknown in percent, on orders other than first
// services and claims; on those with a first-service or claim flag the
// warranty's share of the work shows in the natures.
constexpr std::array<int, 4> kNatureShare{97, 1, 1, 1};
constexpr std::array<int, 4> kFlaggedNatureShare{55, 25, 20, 0};
// Tax-inclusive parts prices in percent of their cost.
constexpr std::pair<int, int> kPartsMarkup{150, 170};
// The warranty's part of a flagged order of another type, in percent.
constexpr std::pair<int, int> kFlaggedWarranty{30, 60};
constexpr int kOutsideWorkPercent = 8;
constexpr std::pair<int, int> kOutsideWork{2000, 10000};  // cents

// Orders by model, in the order of the station's models: groups 1 to 6,
// then the model without a group; the last weight is a model code that the
// model table lacks.
constexpr std::array<int, 11> kModelShare{32, 28, 26, 24, 36, 16, 10, 14, 10, 3, 1};

bool warrantyType(int type) { return type == 0 || type == 1; }

QVariant randomNature(Random& random, int type, bool flagged) {
  if (type == 0) return QStringLiteral("%1").arg(random.percent(90) ? 1 : 0);
  if (type == 1) return QStringLiteral("%1").arg(random.percent(90) ? 2 : 1);
  const int pick = random.weighted(flagged ? kFlaggedNatureShare : kNatureShare);
  return pick == 3 ? QVariant() : QVariant(QString::number(pick));
}

std::vector<QVariant> randomNatures(Random& random, int type, bool flagged = false) {
  const int items = static_cast<int>(random.between(1, kMix[type].mostItems));
  std::vector<QVariant> natures;
  for (int i = 0; i < items; ++i) natures.push_back(randomNature(random, type, flagged));
  return natures;
}

int randomModel(Random& random, const Context& context) {
  const int pick = random.weighted(kModelShare);
  return pick < static_cast<int>(context.models.size()) ? pick : -1;
}

OrderPlan plainPlan(int type, QDate day, Random& random, const Context& context) {
  OrderPlan plan;
  plan.type = type;
  plan.firstService = type == 0;
  plan.claim = type == 1;
  plan.day = day;
  plan.second = workingSecond(random);
  plan.model = randomModel(random, context);
  plan.natures = randomNatures(random, type);
  return plan;
}

int modelWithoutGroup(const Context& context) {
  for (size_t i = 0; i < context.models.size(); ++i)
    if (context.models[i].group.isEmpty()) return static_cast<int>(i);
  return 0;
}

// The first orders show every case the statistics tell apart: each order
// type, the statuses with and without invoice, the flags on other types,
// free and internal orders, the period boundary, models outside the
// groups and the work item natures. The rest are drawn at random.
constexpr int kShowcases = 27;

OrderPlan showcase(int index, Random& random, const Context& context) {
  const QDate inPeriod = context.dayInMonth(index % 20);
  if (index < 9) {
    OrderPlan plan = plainPlan(index, inPeriod, random, context);
    plan.model = index % 9;
    return plan;
  }
  OrderPlan plan = plainPlan(3, inPeriod, random, context);
  switch (index) {
    case 9:  // on account, invoiced
      plan.status = '2';
      break;
    case 10:  // on account without an invoice: not settled while finance is off
      plan = plainPlan(2, inPeriod, random, context);
      plan.status = '2';
      plan.invoice = Invoice::None;
      plan.financeSettled = false;
      break;
    case 11:  // on account, blank invoice number, settled by finance
      plan = plainPlan(4, inPeriod, random, context);
      plan.status = '2';
      plan.invoice = Invoice::Blank;
      break;
    case 12:  // internal, three items dispatched within the period
    case 13:  // internal, items dispatched after the period end
      plan =
          plainPlan(7, index == 12 ? std::max(context.periodStart, context.lastDay.addDays(-6)) : context.afterEnd(1),
                    random, context);
      plan.status = '3';
      plan.invoice = Invoice::None;
      plan.financeSettled = false;
      plan.natures = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
      break;
    case 14:  // maintenance that is also a first service
      plan = plainPlan(2, inPeriod, random, context);
      plan.firstService = true;
      break;
    case 15:  // general repair that is also a claim
      plan.claim = true;
      break;
    case 16:  // free maintenance, not settled by finance
      plan = plainPlan(2, inPeriod, random, context);
      plan.free = true;
      plan.financeSettled = false;
      break;
    case 17:  // settled in the last second of the period (of today while it runs)
      plan.day = context.lastDay;
      plan.second = 23 * 3600 + 59 * 60 + 59;
      break;
    case 18:  // settled at midnight after the period end
      plan.day = context.afterEnd(1);
      plan.second = 0;
      break;
    case 19:  // settled in an earlier month
      plan = plainPlan(2, context.periodStart.addDays(-40), random, context);
      break;
    case 20:  // body/paint settled after the period end
      plan = plainPlan(5, context.afterEnd(3), random, context);
      break;
    case 21:  // a model that no report group takes
      plan.model = modelWithoutGroup(context);
      break;
    case 22:  // a model code the model table lacks
      plan = plainPlan(2, inPeriod, random, context);
      plan.model = -1;
      break;
    case 23:  // a claim on account with an invoice
      plan = plainPlan(1, inPeriod, random, context);
      plan.status = '2';
      break;
    case 24:  // general repair with items of every nature and one unknown
      plan = plainPlan(7, inPeriod, random, context);
      plan.natures = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QVariant()};
      break;
    case 25:  // PDI with an item of warranty nature
      plan = plainPlan(8, inPeriod, random, context);
      plan.natures = {QStringLiteral("1")};
      break;
    case 26:  // free first service, not settled by finance
      plan = plainPlan(0, inPeriod, random, context);
      plan.free = true;
      plan.financeSettled = false;
      break;
  }
  return plan;
}

OrderPlan randomPlan(Random& random, const Context& context) {
  const bool internal = random.percent(kInternalPercent);
  OrderPlan plan = plainPlan(internal ? 7 : random.weighted(kTypeShare), businessDay(random, context), random, context);
  if (internal) {
    plan.status = '3';
    plan.invoice = Invoice::None;
    plan.financeSettled = false;
    return plan;
  }
  const OrderTypeMix& mix = kMix[plan.type];
  plan.status = random.percent(kPaidAtOncePercent) ? '1' : '2';
  if (plan.status == '2') {
    const int pick = random.weighted(kOnAccountInvoices);
    plan.invoice = pick == 0 ? Invoice::Issued : pick == 1 ? Invoice::None : Invoice::Blank;
  } else if (!random.percent(70)) {
    plan.invoice = Invoice::None;
  }
  plan.free = random.percent(mix.freePercent);
  if (plan.free)
    plan.financeSettled = random.percent(40);
  else if (plan.status == '1')
    plan.financeSettled = random.percent(92);
  else
    plan.financeSettled = random.percent(plan.invoice == Invoice::Issued ? 85 : 15);
  plan.firstService = random.percent(mix.firstServicePercent);
  plan.claim = random.percent(mix.claimPercent);
  if (!warrantyType(plan.type) && (plan.firstService || plan.claim))
    plan.natures = randomNatures(random, plan.type, true);
  return plan;
}

long long taxIn(long long amount, int ratePercent) {
  return (amount * ratePercent + (100 + ratePercent) / 2) / (100 + ratePercent);
}

QVariant cents(long long amount) { return fixedText(amount, 2); }

// Writes the orders with their work items and issue documents.
class OrderWriter {
public:
  explicit OrderWriter(Context& context)
      : context_(context),
        random_(context.options.seed, kOrderStream),
        orders_(context, QStringLiteral("dxl013"),
                {QStringLiteral("cgsh"),  QStringLiteral("nsxh"),  QStringLiteral("cwtdh"), QStringLiteral("ccxh"),
                 QStringLiteral("cxlzt"), QStringLiteral("nhj"),   QStringLiteral("cfph"),  QStringLiteral("lflbs"),
                 QStringLiteral("djsrq"), QStringLiteral("lsb"),   QStringLiteral("lsp"),   QStringLiteral("nyhhgsf"),
                 QStringLiteral("nbgf"),  QStringLiteral("nsgf"),  QStringLiteral("ngfse"), QStringLiteral("nspgf"),
                 QStringLiteral("nsplf"), QStringLiteral("ndgsj"), QStringLiteral("nse"),   QStringLiteral("nclse")}),
        items_(context, QStringLiteral("dxl014"),
               {QStringLiteral("nsxh"), QStringLiteral("nxh"), QStringLiteral("dpgrq"), QStringLiteral("cxz"),
                QStringLiteral("nyxsj")}),
        documents_(context) {}

  Status write() {
    for (int i = 0; i < context_.options.orders; ++i) {
      const OrderPlan plan = i < kShowcases ? showcase(i, random_, context_) : randomPlan(random_, context_);
      if (Status written = writeOrder(context_.firstSerial + i, plan); !written) return written;
    }
    if (Status written = orders_.finish(); !written) return written;
    if (Status written = items_.finish(); !written) return written;
    return documents_.finish();
  }

private:
  Status writeOrder(int serial, const OrderPlan& plan) {
    Random& random = random_;
    const auto [fewestLines, mostLines] = kMix[plan.type].partLines;
    const std::vector<PartLine> parts =
        pickLines(random, context_, static_cast<int>(random.between(fewestLines, mostLines)));
    const auto [fewestHours, mostHours] = kMix[plan.type].hours;
    const long long hours = random.between(fewestHours, mostHours);
    const long long partsValue = costOf(parts) * random.between(kPartsMarkup.first, kPartsMarkup.second) / 100;

    // The warranty pays first services and claims; on another order with
    // a warranty flag it pays a share. The customer pays the rest, or
    // nothing on a free order.
    long long warrantyHours = 0, warrantyParts = 0;
    long long customerHours = hours, customerParts = partsValue;
    if (warrantyType(plan.type)) {
      warrantyHours = hours;
      warrantyParts = partsValue;
      customerHours = random.between(0, 100);  // extra work the customer asked for
      customerParts = partsValue * random.between(0, 30) / 100;
    } else if (plan.firstService || plan.claim) {
      warrantyHours = hours * random.between(kFlaggedWarranty.first, kFlaggedWarranty.second) / 100;
      warrantyParts = partsValue * random.between(kFlaggedWarranty.first, kFlaggedWarranty.second) / 100;
      customerHours = hours - warrantyHours;
      customerParts = partsValue - warrantyParts;
    }
    if (plan.free) customerHours = customerParts = 0;
    const long long warrantyLabour = warrantyHours * context_.warrantyLabourRate / 100;
    const long long customerLabour = customerHours * context_.labourRate / 100;

    // The labour charge in three parts: after discount, the discount-free
    // remainder (unknown on a few orders) and outside work on some.
    const long long discounted = customerLabour * random.between(85, 100) / 100;
    const bool remainderUnknown = random.percent(3);
    const long long labourAfterDiscount = remainderUnknown ? customerLabour : discounted;
    const long long outsideWork =
        !plan.free && random.percent(kOutsideWorkPercent) ? random.between(kOutsideWork.first, kOutsideWork.second) : 0;
    const long long customerTotal = customerLabour + outsideWork + customerParts;
    // Tax contained in the amounts: 6 % on labour, 13 % on parts; on first
    // services and claims also in what the warranty pays.
    const long long labourTax = taxIn(customerLabour + outsideWork + (warrantyType(plan.type) ? warrantyLabour : 0), 6);
    const long long partsTax = taxIn(customerParts + (warrantyType(plan.type) ? warrantyParts : 0), 13);
    const long long customerTax = taxIn(customerLabour + outsideWork, 6) + taxIn(customerParts, 13);

    const QVariant invoice = invoiceNumber(plan.invoice, "FP", serial);
    const QString model = plan.model < 0 ? QStringLiteral("XX99") : context_.models[plan.model].code;
    const QString number = QStringLiteral("%1-%2%3-%4")
                               .arg(plan.type)
                               .arg(plan.day.year(), 4, 10, QChar(u'0'))
                               .arg(plan.day.month(), 2, 10, QChar(u'0'))
                               .arg(serial, 6, 10, QChar(u'0'));
    const bool internal = plan.status == '3';
    if (Status written = orders_.add({context_.options.station,
                                      serial,
                                      number,
                                      model,
                                      QString(QChar::fromLatin1(plan.status)),
                                      cents(customerTotal),
                                      invoice,
                                      plan.financeSettled ? 1 : 0,
                                      internal ? QVariant() : dateTimeText(plan.day, plan.second),
                                      plan.firstService ? 1 : 0,
                                      plan.claim ? 1 : 0,
                                      cents(labourAfterDiscount),
                                      remainderUnknown ? QVariant() : cents(customerLabour - discounted),
                                      cents(outsideWork),
                                      cents(labourTax),
                                      cents(warrantyLabour),
                                      cents(warrantyParts),
                                      fixedText(hours, 2),
                                      cents(customerTax),
                                      cents(partsTax)});
        !written)
      return written;
    if (Status written = writeItems(serial, plan, hours, internal); !written) return written;
    if (parts.empty()) return {};
    // Now and then the parts come out of stock on two documents.
    const size_t firstDocument = parts.size() > 1 && random.percent(10) ? parts.size() / 2 : parts.size();
    const std::span<const PartLine> lines(parts);
    if (Status written = documents_.add(serial, QVariant(), lines.first(firstDocument)); !written) return written;
    if (firstDocument == parts.size()) return {};
    return documents_.add(serial, QVariant(), lines.subspan(firstDocument));
  }

  // The hours spread over the items. Items of an internal order are
  // dispatched a day apart from its first day; those of another order
  // before its settlement.
  Status writeItems(int serial, const OrderPlan& plan, long long hours, bool internal) {
    Random& random = random_;
    const int count = static_cast<int>(plan.natures.size());
    long long left = hours;
    for (int i = 0; i < count; ++i) {
      const long long itemHours = i + 1 == count ? left : left * random.between(20, 60) / 100;
      left -= itemHours;
      QDate day = plan.day;
      int second = workingSecond(random);
      if (internal) {
        day = plan.day.addDays(i);
        // A month in progress has no work dispatched after today.
        if (context_.inProgress()) day = std::min(day, context_.lastDay);
      } else {
        day = plan.day.addDays(-random.between(0, 2));
        if (day == plan.day) second = static_cast<int>(random.between(std::min(8 * 3600, plan.second), plan.second));
      }
      if (Status written = items_.add({serial, i + 1, dateTimeText(day, second), plan.natures[static_cast<size_t>(i)],
                                       fixedText(itemHours, 2)});
          !written)
        return written;
    }
    return {};
  }

  Context& context_;
  Random random_;
  TableRows orders_;
  TableRows items_;
  IssueDocuments documents_;
};

}  // namespace

Status writeRepairOrders(Context& context) { return OrderWriter(context).write(); }

UsualMonth usualRepairs(const Context& context, long long orders) {
  auto mean = [](const std::pair<int, int>& range) { return (range.first + range.second) / 2; };
  auto net = [](long long amount, int ratePercent) { return amount * 100 / (100 + ratePercent); };
  UsualMonth month;
  // Where the settled orders of each type count: vehicles, customer hours
  // and customer parts income.
  struct Category {
    long long* vehicles;
    long long* hours;
    long long* parts;
  };
  const Category maintenance{&month.maintenances, &month.maintenanceHours, &month.maintenanceParts};
  const Category general{&month.generalRepairs, &month.generalHours, &month.generalParts};
  const Category body{&month.bodyRepairs, &month.bodyHours, &month.bodyParts};
  const std::array<Category, 9> categories{{{&month.firstServices, nullptr, nullptr},
                                            {&month.claims, nullptr, nullptr},
                                            maintenance,
                                            general,
                                            general,
                                            body,
                                            {&month.repeatRepairs, nullptr, nullptr},
                                            general,
                                            {&month.inspections, nullptr, nullptr}}};

  // Orders in thousandths, so that a small station keeps its fractions;
  // the showcases, which follow no mix, are left out.
  int totalShare = 0;
  for (int share : kTypeShare) totalShare += share;
  const long long drawn = std::max(0LL, orders - kShowcases) * 1000;
  const long long internal = drawn * kInternalPercent / 100;
  const long long customers = drawn - internal;
  const long long settledPermille = kPaidAtOncePercent * 10 + (100 - kPaidAtOncePercent) * kOnAccountInvoices[0] / 10;
  const long long lineCost = meanLineCost(context);
  long long customerLabour = 0, warrantyLabour = 0, warrantyParts = 0;
  for (size_t type = 0; type < kMix.size(); ++type) {
    const OrderTypeMix& m = kMix[type];
    const Category& category = categories[type];
    const long long all = customers * m.share / totalShare;
    const long long settled = all * settledPermille / 1000;
    // Hours in hundredths and parts in cents of the settled orders.
    const long long hours = settled * mean(m.hours) / 1000;
    const long long partsCost = settled * lineCost * (m.partLines.first + m.partLines.second) / 2000;
    const long long partsValue = partsCost * mean(kPartsMarkup) / 100;
    // The percent of the work that the warranty pays and that the customer pays.
    const bool warranty = warrantyType(static_cast<int>(type));
    const long long warrantyShare =
        warranty ? 100 : (m.firstServicePercent + m.claimPercent) * mean(kFlaggedWarranty) / 100;
    const long long customerShare = (100 - warrantyShare) * (100 - m.freePercent) / 100;
    // Items of customer nature and of warranty nature, in ten-thousandths.
    const long long flagged = m.firstServicePercent + m.claimPercent;
    const long long customerNature = (100 - flagged) * kNatureShare[0] + flagged * kFlaggedNatureShare[0];
    const long long warrantyNature = (100 - flagged) * (kNatureShare[1] + kNatureShare[2]) +
                                     flagged * (kFlaggedNatureShare[1] + kFlaggedNatureShare[2]);

    month.vehicles += settled;
    *category.vehicles += settled;
    if (!warranty) {
      month.firstServices += settled * m.firstServicePercent / 100;
      month.claims += settled * m.claimPercent / 100;
    }
    if (category.hours) {
      *category.hours += hours * customerNature / 10000;
      *category.parts += net(partsValue * customerShare / 100, 13);
      customerLabour += hours * customerShare / 100 * context.labourRate / 100 +
                        settled * (100 - m.freePercent) / 100 * kOutsideWorkPercent / 100 * mean(kOutsideWork) / 1000;
    }
    if (type == 8) month.inspectionHours += hours;
    // Warranty work counts on the orders in status 1 only: all of it on
    // first services and claims, the items of warranty nature on others.
    const long long paidAtOnceHours = all * kPaidAtOncePercent / 100 * mean(m.hours) / 1000;
    month.warrantyHours += warranty ? paidAtOnceHours : paidAtOnceHours * warrantyNature / 10000;
    warrantyLabour += paidAtOnceHours * warrantyShare / 100 * context.warrantyLabourRate / 100;
    warrantyParts += partsValue * warrantyShare / 100;
    month.repairPartsCost += partsCost;
  }
  month.customerLabour = net(customerLabour, 6);
  month.warrantyLabour = net(warrantyLabour, 6);
  month.claimParts = net(warrantyParts, 13);
  // Every work item of an internal order counts as a vehicle.
  month.internalItems = internal * (1 + kMix[7].mostItems) / 2;
  month.internalHours = internal * mean(kMix[7].hours) / 1000;
  for (long long* count :
       {&month.vehicles, &month.firstServices, &month.claims, &month.maintenances, &month.generalRepairs,
        &month.bodyRepairs, &month.repeatRepairs, &month.inspections, &month.internalItems})
    *count /= 1000;
  return month;
}

}  // namespace xl::demo
