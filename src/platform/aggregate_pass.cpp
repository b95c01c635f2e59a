/*
 * Collects counts and sums as columns of one SELECT, so that a single statement over the rows
 * fills all targets.
 */
#include "platform/aggregate_pass.h"

namespace xl {

void AggregatePass::count(SelectTarget target, const SqlFragment& condition) {
  columns_.push_back(condition.isEmpty() ? SqlFragment("count(*)")
                                         : SqlFragment("count(CASE WHEN ") + condition + " THEN 1 END)");
  // Added in step with its column, since targets are matched to columns by position.
  targets_.push_back(target);
}

// Rows that fail the condition yield NULL, which sum() skips.
void AggregatePass::sum(Decimal& target, const SqlFragment& expression, const SqlFragment& condition) {
  columns_.push_back(condition.isEmpty() ? SqlFragment("sum(") + expression + ")"
                                         : SqlFragment("sum(CASE WHEN ") + condition + " THEN " + expression + " END)");
  targets_.push_back(target);
}

bool AggregatePass::run(SqlConnection& db) const {
  const SqlFragment statement = SqlFragment("SELECT ") + joined(columns_, QStringLiteral(", ")) + " " + rows_;
  return selectInto(db, statement.text, statement.params, targets_);
}

}  // namespace xl
