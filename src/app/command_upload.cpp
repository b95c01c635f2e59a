/*
 * Runs the upload command as a chain of steps, from the options through the period and session to
 * the window run, each ending the command with its own exit code on failure. The path goes to
 * run.out() and messages to run.err(), so a script can capture the path by itself.
 */
#include "app/command_upload.h"
#include "app/command_run.h"
#include "app/headless_upload.h"
#include "app/session.h"
#include "host/settings_locations.h"

namespace xl {

int runUpload(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("按“上载(&2)”把一个月份已存的月报写成上载文件，在标准输出上给出文件路径；"
                                           "窗口和上载程序的提示写到标准错误输出，未写出文件时退出码为 1"));
  QCommandLineParser& parser = run.parser();
  addPeriodOption(parser);
  if (const std::optional<int> ended = run.parse()) return *ended;
  Result<ReportRequest> request = periodRequestFrom(parser);
  if (!request) return run.refuse(request.message());
  request->verbosity = run.verbosity();
  Result<Session> session = openSession(parser);
  if (!session) return run.fail(session.message());
  // Without a user folder there is no default upload folder to write into.
  if (session->host.uploadDir.isEmpty()) return run.fail(noUserFolderMessage());

  const Result<QString> written = uploadHeadless(session->host, *session->sqlca, *request, run.err());
  // Why no file was written has already gone to run.err() during the run, so only the exit code is
  // left to give.
  if (!written) return 1;
  run.out() << *written << Qt::endl;
  return 0;
}

}  // namespace xl
