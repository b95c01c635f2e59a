#pragma once

#include <cstddef>

namespace xl {

class ReportWindow;
class StoredRows;

// The command of cb_1 "确定(&1)": takes the report period from sle_1 / sle_2
// and shows the stored report of that period or, for the host's current
// month, generates the report afresh after the question and the
// pre-generation dialog. It writes nothing to the database of its own; before
// it replaces the pages it asks whether their unsaved corrections are saved.
void generateCommand(ReportWindow& window);

// Shows the stored report of the period is_dqn / is_dqy: ii_fs becomes 0, the
// pages are enabled and read-only, and the forms show the stored record with
// its ratios. The caller has settled that the record exists.
void showStoredReport(ReportWindow& window);
// The same from the rows of month `month` of `rows` (of the period is_dqn /
// is_dqy), read before in the caller's read, which has also checked the
// numbers of the report's tables.
void showStoredReport(ReportWindow& window, const StoredRows& rows, size_t month);

}  // namespace xl
