#pragma once

#include "platform/keyed_rows.h"
#include "window/report_month.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace xl {

class ReportWindow;

// What the pages show of a station's months, read once for them all: the
// station profile's rows (dw_1, dw_2), the names of its model groups (page
// 4's titles) and, for each month, the rows of the monthly record in the
// forms on it (dw_3 ... dw_7) beside the record's figures that the ratios
// are derived from (wf_cx). Three statements, however many months.
class StoredRows {
public:
  // The rows of `months` for the station and report type (ii_bs) of
  // `window`. A failed statement is recorded on the connection, where the
  // caller's report read counts it, and leaves its rows unread.
  static StoredRows read(ReportWindow& window, const std::vector<ReportMonth>& months);

  const std::vector<ReportMonth>& months() const { return months_; }
  // Whether the records were read and the station has one of months()[month].
  bool hasRecord(size_t month) const;
  // The rows of form dw_<form> for months()[month] (the month does not
  // matter to the profile's forms); nullopt when their read failed.
  std::optional<RowList> formRows(int form, size_t month) const;
  // The rows of the record figures of months()[month], each holding
  // recordFigureColumns() in order; nullopt when the read failed.
  std::optional<RowList> recordFigures(size_t month) const;
  // The station's name of model group `group` (1 ... 6): named when the
  // station has exactly one name for it; nullopt when it has none or
  // several, or the read failed.
  std::optional<QString> groupName(int group) const;

private:
  // One form's columns in the rows of its table's read: where they start
  // and how many.
  struct Slice {
    size_t first = 0;
    size_t count = 0;
  };
  static std::optional<RowList> sliced(const std::optional<std::vector<RowList>>& rows, size_t key, Slice slice);

  std::vector<ReportMonth> months_;
  std::optional<std::vector<RowList>> profile_;  // one key: the station
  std::optional<std::vector<RowList>> records_;  // by month
  std::array<Slice, 8> forms_{};                 // by form number - 1
  Slice figures_;
  std::optional<std::vector<RowList>> groups_;  // by group - 1
};

}  // namespace xl
