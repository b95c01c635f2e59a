#pragma once

namespace xl {

class ReportWindow;

// The command of cb_2 "上载(&2)": loads the stored monthly record of the
// station for the period of the last generate command (is_dqn / is_dqy, not
// the period fields) into dw_8 and hands it to the host's upload writer
// f_szyb with the upload folder and the report type ii_bs. A period without
// a record is reported as "无可上载内容！"; a load that fails with a database
// error is reported with that error, and nothing is handed on.
void uploadCommand(ReportWindow& window);

}  // namespace xl
