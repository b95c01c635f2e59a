#pragma once

#include "demo/demo_context.h"
#include "demo/demo_table_rows.h"

#include <span>
#include <vector>

namespace xl::demo {

// A line of parts issued or sold: the part and the quantity in hundredths.
struct PartLine {
  const Part* part;
  long long quantity;
};

// `count` lines of random parts of the catalogue.
std::vector<PartLine> pickLines(Random& random, const Context& context, int count);
// The mean cost in cents of a line that pickLines draws.
long long meanLineCost(const Context& context);
// Cost of the lines in cents.
long long costOf(std::span<const PartLine> lines);

// Parts issue documents and their lines, numbered across the station: for
// a repair order (its serial number) or a sales order (its number).
class IssueDocuments {
public:
  explicit IssueDocuments(Context& context);
  Status add(const QVariant& repairOrder, const QVariant& salesOrder, std::span<const PartLine> lines);
  Status finish();

private:
  Context& context_;
  TableRows documents_;
  TableRows lines_;
};

}  // namespace xl::demo
