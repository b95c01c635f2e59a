#pragma once

#include "host/scripted_host.h"
#include "platform/result.h"
#include "window/report_month.h"
#include "window/report_window.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace xl {

// The stored report of one month as the report window shows it: a window of
// its own, never drawn, with the stored record in its forms and the ratios
// derived from it, so that every field of every page reads as the user would
// see it. It only reads.
class StoredReport {
public:
  // The stored report of `month`; nullptr when the station has no record of
  // that month. A database error while looking for the record or reading
  // it is a failure.
  static Result<std::unique_ptr<StoredReport>> load(const HostValues& host, SqlConnection& sqlca,
                                                    const ReportMonth& month);
  // The stored reports of `months`, in that order, each nullptr when the
  // station has no record of it. They are read together, in one snapshot:
  // the records of all the months in one statement, the station's own rows
  // once. A database error while reading any of them is a failure.
  static Result<std::vector<std::unique_ptr<StoredReport>>> load(const HostValues& host, SqlConnection& sqlca,
                                                                 const std::vector<ReportMonth>& months);

  ReportWindow& window() { return window_; }

private:
  StoredReport(const HostValues& host, SqlConnection& sqlca);

  ScriptedHost silent_;
  ReportWindow window_;
};

// The number a page form shows in a column or computed field of row 1; NULL
// when the form has no row.
Decimal shownNumber(const PageForm& form, const QString& field);

}  // namespace xl
