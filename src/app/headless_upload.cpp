#include "app/headless_upload.h"

#include "upload/upload_writer.h"

namespace xl {

QString uploadHeadless(const HostValues& host, SqlConnection& sqlca, const ReportRequest& request,
                       QTextStream& messages) {
  QString written;
  // The written file's path is the run's result on standard output: its
  // message is told only verbosely, a failure always.
  UploadWriter writer = [&](Host& services, const QString& directory, const PageForm& record, int reportType) {
    const UploadResult result = writeUploadFile(directory, record, reportType);
    if (result.writtenPath.isEmpty())
      services.messageBox(host.gs_tsxx, result.message);
    else if (request.verbosity == ConsoleVerbosity::Verbose)
      messages << result.message << Qt::endl;
    written = result.writtenPath;
    return written;
  };
  ReportRequest stored = request;
  stored.generate = false;
  HeadlessReport report(host, sqlca, stored, messages, std::move(writer));
  report.window().cb_2_clicked();
  return written;
}

}  // namespace xl
