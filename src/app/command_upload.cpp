#include "app/command.h"
#include "app/command_run.h"
#include "app/headless_upload.h"
#include "app/session.h"

namespace xl {

namespace {

// Writes the upload file of a period's stored record; its path on standard
// output. The window's messages go to standard error.
int runUpload(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("按“上载(&2)”把一个月份已存的月报写成上载文件，在标准输出上给出文件路径；"
                                           "窗口和上载程序的提示写到标准错误输出，未写出文件时退出码为 1"));
  QCommandLineParser& parser = run.parser();
  addPeriodOption(parser);
  if (const std::optional<int> ended = run.parse()) return *ended;
  QString error;
  const std::optional<ReportRequest> request = periodRequestFrom(parser, &error);
  if (!request) return run.refuse(error);
  std::optional<Session> session = openSession(parser, &error);
  if (!session) return run.fail(error);

  const QString written = uploadHeadless(session->host, *session->sqlca, *request, run.err());
  if (written.isEmpty()) return 1;
  run.out() << written << Qt::endl;
  return 0;
}

const CommandRegistration registration({"upload", "把一个月份已存的月报写成上载文件 (--period YYYY-MM)", false,
                                        runUpload});

}  // namespace

}  // namespace xl
