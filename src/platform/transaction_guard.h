#pragma once

#include "platform/result.h"
#include "platform/sql_connection.h"

#include <QString>

namespace xl {

// Rolls back the connection's open transaction when the scope ends unless
// the guard committed it or released it to the caller: every early return
// of a failed write leaves the database as it was.
class TransactionGuard {
public:
  // Guards the transaction the connection has open (begun by the caller).
  explicit TransactionGuard(SqlConnection& connection) : connection_(connection) {}
  ~TransactionGuard();
  TransactionGuard(const TransactionGuard&) = delete;
  TransactionGuard& operator=(const TransactionGuard&) = delete;

  // Commits. A failed commit is rolled back at once; its failure is the
  // commit's own error, whatever the rollback reported.
  Status commit();
  // Leaves the transaction open: the caller who began it finishes it.
  void release() { finished_ = true; }

private:
  SqlConnection& connection_;
  bool finished_ = false;
};

}  // namespace xl
