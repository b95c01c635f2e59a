#pragma once

#include "platform/sql_connection.h"

#include <QString>

namespace xl {

// One read of a report: a generation, the load of a stored report, the
// window's parameters. While it lives every statement reads one snapshot
// of the database (SqlConnection::beginRead) and every failure is counted
// (SqlErrorRecorder).
class ReportRead {
public:
  explicit ReportRead(SqlConnection& db);
  ~ReportRead();
  ReportRead(const ReportRead&) = delete;
  ReportRead& operator=(const ReportRead&) = delete;

  // Looks for values in the station's rows that the report cannot read as
  // numbers (findUnreadableNumber): the first is a failure of the read that
  // names its table, row and column, before any sum could take it in.
  void checkNumbers(const QString& station);

  // The first failure so far, database text included; empty while every
  // statement has succeeded.
  QString failure() const { return recorder_.firstError(); }

private:
  SqlConnection& db_;
  SqlErrorRecorder recorder_;
  bool ownsTransaction_ = false;  // false inside a transaction already open
};

}  // namespace xl
