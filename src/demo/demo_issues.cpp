#include "demo/demo_issues.h"

#include "demo/demo_format.h"

namespace xl::demo {

namespace {

// How often a part drawn from the catalogue is taken, in percent:
// assemblies are fitted less often than small parts, expensive body and
// engine parts seldom.
int fittingPercent(const Part& part) { return part.unitCost > 60000 ? 5 : part.unitCost > 8000 ? 50 : 100; }

// Small parts go several at a time, one to four; assemblies one by one.
bool soldByThePiece(const Part& part) { return part.unitCost > 8000; }

}  // namespace

std::vector<PartLine> pickLines(Random& random, const Context& context, int count) {
  std::vector<PartLine> lines;
  lines.reserve(static_cast<size_t>(count));
  const long long last = static_cast<long long>(context.parts.size()) - 1;
  for (int i = 0; i < count; ++i) {
    const Part* part = nullptr;
    do {
      part = &context.parts[static_cast<size_t>(random.between(0, last))];
    } while (!random.percent(fittingPercent(*part)));
    lines.push_back({part, soldByThePiece(*part) ? 100 : random.between(1, 4) * 100});
  }
  return lines;
}

long long meanLineCost(const Context& context) {
  long long weight = 0, cost = 0;
  for (const Part& part : context.parts) {
    // The mean of one to four pieces is two and a half.
    const long long halfPieces = soldByThePiece(part) ? 2 : 5;
    weight += fittingPercent(part);
    cost += fittingPercent(part) * part.unitCost * halfPieces / 2;
  }
  return weight ? cost / weight : 0;
}

long long costOf(std::span<const PartLine> lines) {
  long long cost = 0;
  for (const PartLine& line : lines) cost += line.part->unitCost * line.quantity / 100;
  return cost;
}

IssueDocuments::IssueDocuments(Context& context)
    : context_(context),
      documents_(context, QStringLiteral("dbj028"),
                 {QStringLiteral("cgsh"), QStringLiteral("crcdh"), QStringLiteral("nsxh"), QStringLiteral("cdydh")}),
      lines_(context, QStringLiteral("dbj029"),
             {QStringLiteral("crcdh"), QStringLiteral("nxh"), QStringLiteral("cbjbh"), QStringLiteral("ncbdj"),
              QStringLiteral("nrcsl")}) {}

Status IssueDocuments::add(const QVariant& repairOrder, const QVariant& salesOrder, std::span<const PartLine> lines) {
  const QString number = documentNumber(context_, "RC", ++context_.issueDocuments);
  if (Status written = documents_.add({context_.options.station, number, repairOrder, salesOrder}); !written)
    return written;
  int lineNumber = 0;
  for (const PartLine& line : lines)
    if (Status written = lines_.add(
            {number, ++lineNumber, line.part->number, fixedText(line.part->unitCost, 2), fixedText(line.quantity, 2)});
        !written)
      return written;
  return {};
}

Status IssueDocuments::finish() {
  if (Status written = documents_.finish(); !written) return written;
  return lines_.finish();
}

}  // namespace xl::demo
