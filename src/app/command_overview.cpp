/*
 * Produces the group overview of one month as CSV, as a picture, or both. runOverview builds the
 * overview view with a reader that queries the session's database, and keeps a copy of the rows
 * the view was given. CSV for standard output is made from that copy, while a CSV file and the
 * picture come from the view itself. The view's foot text serves as the error message when reading
 * or exporting fails.
 */
#include "app/command_overview.h"

#include "app/command_run.h"
#include "app/group_overview_read.h"
#include "app/headless_report.h"
#include "app/session.h"
#include "batch/group_overview_view.h"
#include "platform/atomic_file.h"

#include <QBuffer>
#include <QLabel>

namespace xl {

int runOverview(const QStringList& arguments) {
  // Declared first so that it is destroyed last: it owns the QApplication, which has to outlive
  // the view below.
  CommandRun run(arguments, QStringLiteral("集团月报概况：每个服务站该月月报的状态和主要数字，输出 CSV 或窗口的图片"));
  QCommandLineParser& parser = run.parser();
  addPeriodOption(parser);
  const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("CSV 文件 (默认：标准输出)"),
                                     QStringLiteral("FILE"));
  const QCommandLineOption pngOption(QStringLiteral("png"), QStringLiteral("窗口的图片"), QStringLiteral("FILE.png"));
  parser.addOptions({csvOption, pngOption});
  if (const std::optional<int> ended = run.parse()) return *ended;
  const Result<ReportRequest> period = periodRequestFrom(parser);
  if (!period) return run.refuse(period.message());
  Result<Session> session = openSession(parser, WithoutDatabase::Refuse, EmptyStation::Note);
  if (!session) return run.fail(session.message());

  // Declared before the view because the reader captures it by reference. It stays empty unless a
  // read succeeds, which is how the check after the view's construction detects a failure.
  std::optional<std::vector<OverviewRow>> read;
  GroupOverviewView view(
      [&](const QString& year, const QString& month) {
        Result<std::vector<OverviewRow>> rows =
            readGroupOverview(session->host, *session->sqlca, ReportMonth{year, month});
        if (rows) read = *rows;
        return rows;
      },
      period->year, period->month.rightJustified(2, u'0'));
  if (!read) return run.fail(view.foot()->text());

  // Standard output gets the CSV only when neither option is given. With both, the CSV file is
  // written first and remains even if the picture then fails.
  if (parser.isSet(csvOption)) {
    if (!view.exportCsv(parser.value(csvOption))) return run.fail(view.foot()->text());
  } else if (!parser.isSet(pngOption)) {
    run.out() << QString::fromUtf8(overviewCsv(*read));
  }
  if (parser.isSet(pngOption)) {
    // Drawn as on the screen, without appearing on it.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.show();
    QByteArray png;
    QBuffer buffer(&png);
    const QString file = parser.value(pngOption);
    if (!buffer.open(QIODevice::WriteOnly) || !view.grab().save(&buffer, "PNG"))
      return run.fail(QStringLiteral("无法生成图片 %1").arg(file));
    if (const Status written = writeFileAtomically(file, png); !written)
      return run.fail(QStringLiteral("无法写入图片文件 %1：%2").arg(file, written.message()));
  }
  return 0;
}

}  // namespace xl
