/*
 * Collects figures and their targets in two parallel vectors, then reads all figures with one
 * SELECT. Its columns stand in the order in which the figures were added. That shared order ties
 * each result column to its target, so both vectors must grow together.
 */
#include "support/reference_pass.h"

namespace xl::testing {

void ReferencePass::count(SelectTarget target, const SqlFragment& condition) {
  figures_.push_back({false, {}, condition});
  targets_.push_back(target);
}

void ReferencePass::sum(Decimal& target, const SqlFragment& expression, const SqlFragment& condition) {
  figures_.push_back({true, expression, condition});
  targets_.push_back(target);
}

bool ReferencePass::run(SqlConnection& db) const {
  std::vector<SqlFragment> columns;
  for (const Figure& f : figures_) {
    if (!f.isSum) {
      columns.push_back(f.condition.isEmpty() ? SqlFragment("count(*)")
                                              : SqlFragment("count(CASE WHEN ") + f.condition + " THEN 1 END)");
      continue;
    }
    // Without an ELSE, the CASE gives NULL for the other rows, which the sum skips.
    const SqlFragment summed = f.condition.isEmpty()
                                   ? f.expression
                                   : SqlFragment("CASE WHEN ") + f.condition + " THEN " + f.expression + " END";
    columns.push_back(SqlFragment(db.exactSum(summed.text), summed.params));
  }
  const SqlFragment statement = SqlFragment("SELECT ") + joined(columns, QStringLiteral(", ")) + " " + rows_;
  return selectInto(db, statement.text, statement.params, targets_);
}

}  // namespace xl::testing
