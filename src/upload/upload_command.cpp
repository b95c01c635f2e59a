#include "upload/upload_command.h"

#include "model/report_damage.h"
#include "window/report_window.h"

#include <utility>

namespace xl {

namespace {

// ii_bs as the writer's integer. A NULL report type (a profile without lbs)
// or one beyond an int becomes -1, which the writer refuses as no report
// type.
int reportTypeOf(const Int& ii_bs) {
  if (ii_bs.isNull() || !std::in_range<int>(ii_bs.value())) return -1;
  return static_cast<int>(ii_bs.value());
}

}  // namespace

void uploadCommand(ReportWindow& window) {
  const HostValues& host = window.host();
  const WorkingValues& v = window.values();
  Host& services = window.services();

  // The upload sends what a save stored, and runs where a save can: on the
  // primary server (a standby may lag behind the save), not on a file
  // opened read-only.
  if (!window.sqlca().checkWritable()) {
    services.messageBox(host.gs_tsxx, QStringLiteral("月报未上载：%1").arg(window.sqlca().lastError()));
    return;
  }
  const QString uploadDir = host.uploadDir;
  PageForm& dw_8 = window.dw_8();
  const long rows = dw_8.retrieve({host.gs_yhssgsh, v.is_dqn, v.is_dqy});
  if (rows < 0) {
    services.messageBox(host.gs_tsxx, QStringLiteral("读取月报记录失败，未上载：%1").arg(window.sqlca().lastError()));
    return;
  }
  if (rows == 0) {
    services.messageBox(host.gs_tsxx, QStringLiteral("无可上载内容！"));
    return;
  }
  // A damaged stored report uploads nothing: its figures cannot be trusted.
  if (const Status whole = storedReportDamage(window.sqlca()); !whole) {
    services.messageBox(host.gs_tsxx, whole.message());
    return;
  }
  services.f_szyb(uploadDir, dw_8, reportTypeOf(v.ii_bs));
}

}  // namespace xl
