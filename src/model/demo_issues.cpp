/*
 * Draws random part lines for demo issue documents, sums their cost and writes each document with
 * its lines through two batch inserts. A document and its lines share the number made in add;
 * after the last add, finish must be called to complete both inserts.
 */
#include "model/demo_issues.h"

#include "model/demo_format.h"

namespace xl::demo {

// The lines point into context.parts, which must hold at least one part and stay unchanged while
// they are in use. The same part can be drawn twice.
std::vector<PartLine> pickLines(Random& random, const Context& context, int count) {
  std::vector<PartLine> lines;
  lines.reserve(static_cast<size_t>(count));
  const long long last = static_cast<long long>(context.parts.size()) - 1;
  for (int i = 0; i < count; ++i) {
    // Small parts go several at a time, assemblies one by one.
    const Part& part = context.parts[static_cast<size_t>(random.between(0, last))];
    // Quantities are in hundredths: 300 means 3.00 pieces.
    lines.push_back({&part, part.unitCost > 8000 ? 100 : random.between(1, 4) * 100});
  }
  return lines;
}

long long costOf(std::span<const PartLine> lines) {
  long long cost = 0;
  // Dividing by 100 undoes the quantity's hundredths: 1250 * 300 / 100 = 3750.
  for (const PartLine& line : lines) cost += line.part->unitCost * line.quantity / 100;
  return cost;
}

IssueDocuments::IssueDocuments(Context& context)
    : context_(context),
      documents_(context.db, QStringLiteral("dbj028"),
                 {QStringLiteral("cgsh"), QStringLiteral("crcdh"), QStringLiteral("nsxh"), QStringLiteral("cdydh")}),
      lines_(context.db, QStringLiteral("dbj029"),
             {QStringLiteral("crcdh"), QStringLiteral("nxh"), QStringLiteral("cbjbh"), QStringLiteral("ncbdj"),
              QStringLiteral("nrcsl")}) {}

bool IssueDocuments::add(const QVariant& repairOrder, const QVariant& salesOrder, std::span<const PartLine> lines) {
  // The counter goes up before use: 41 becomes 42 and gives RC00000042.
  const QString number = QStringLiteral("RC%1").arg(++context_.issueDocuments, 8, 10, QChar(u'0'));
  if (!documents_.add({context_.options.station, number, repairOrder, salesOrder})) return fail(context_, documents_);
  int lineNumber = 0;
  for (const PartLine& line : lines)
    if (!lines_.add(
            {number, ++lineNumber, line.part->number, fixedText(line.part->unitCost, 2), fixedText(line.quantity, 2)}))
      return fail(context_, lines_);
  return true;
}

bool IssueDocuments::finish() {
  if (!documents_.finish()) return fail(context_, documents_);
  return lines_.finish() || fail(context_, lines_);
}

}  // namespace xl::demo
