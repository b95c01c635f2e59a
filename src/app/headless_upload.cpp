#include "app/headless_upload.h"

#include "upload/upload_writer.h"

namespace xl {

QString uploadHeadless(const HostValues& host, SqlConnection& sqlca, const ReportRequest& request,
                       QTextStream& messages) {
  QString written;
  UploadWriter writer = [&written, write = uploadWriter(host.gs_tsxx)](Host& services, const QString& directory,
                                                                       const PageForm& record, int reportType) {
    written = write(services, directory, record, reportType);
    return written;
  };
  ReportRequest stored = request;
  stored.generate = false;
  HeadlessReport report(host, sqlca, stored, messages, std::move(writer));
  report.window().cb_2_clicked();
  return written;
}

}  // namespace xl
