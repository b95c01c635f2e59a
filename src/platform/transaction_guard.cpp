#include "platform/transaction_guard.h"

namespace xl {

TransactionGuard::~TransactionGuard() {
  if (!finished_ && connection_.inTransaction()) connection_.rollback();
}

bool TransactionGuard::commit() {
  finished_ = true;
  if (connection_.commit()) return true;
  commitError_ = connection_.lastError();
  connection_.rollback();
  return false;
}

}  // namespace xl
