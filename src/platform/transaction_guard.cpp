/*
 * Ends a transaction once: commit() marks the guard finished before it tries, so the destructor
 * leaves a failed commit alone.
 */
#include "platform/transaction_guard.h"

namespace xl {

TransactionGuard::~TransactionGuard() {
  if (!finished_ && connection_.inTransaction()) connection_.rollback();
}

Status TransactionGuard::commit() {
  finished_ = true;
  if (connection_.commit()) return {};
  Failure failure{connection_.lastError()};
  connection_.rollback();
  return failure;
}

}  // namespace xl
