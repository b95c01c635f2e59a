#include "app/headless_upload.h"

#include "upload/upload_writer.h"

namespace xl {

Result<QString> uploadHeadless(const HostValues& host, SqlConnection& sqlca, const ReportRequest& request,
                               QTextStream& messages) {
  // The window refuses an upload with a message before the writer runs.
  Result<QString> written = Failure{QStringLiteral("未生成上载文件")};
  // The written file's path is the run's result on standard output: its
  // message is told only verbosely, a failure always.
  UploadWriter writer = [&](Host& services, const QString& directory, const PageForm& record, int reportType) {
    written = writeUploadFile(directory, record, reportType);
    if (!written)
      services.messageBox(host.gs_tsxx, written.message());
    else if (request.verbosity == ConsoleVerbosity::Verbose)
      messages << uploadWrittenMessage(*written) << Qt::endl;
    return written;
  };
  ReportRequest stored = request;
  stored.generate = false;
  HeadlessReport report(host, sqlca, stored, messages, std::move(writer));
  report.window().cb_2_clicked();
  return written;
}

}  // namespace xl
