#pragma once

namespace xl {

class ReportWindow;

// The command of cb_1 "确定(&1)": takes the report period from sle_1 / sle_2
// and shows the stored report of that period or, for the host's current
// month, generates the report afresh after the question and the
// pre-generation dialog. It writes nothing to the database.
void generateCommand(ReportWindow& window);

}  // namespace xl
