/*
 * Runs the monthly report over a group's stations and reports the result. Options and the
 * corrections file are checked before the database is opened; then the stations are selected, the
 * period's lock is taken and the log is opened, so a fault in any of these ends the command before
 * a station is processed. runBatch then drives runStationRoad for the stations and hands results
 * to a callback that keeps the counts, the log and the progress line. Progress goes to standard
 * error and the summary to standard output, which keeps JSON output parseable.
 */
#include "app/command_batch.h"
#include "platform/visible_text.h"

#include "app/batch_corrections.h"
#include "app/batch_station_road.h"
#include "app/command_run.h"
#include "app/session.h"
#include "app/whole_number_option.h"
#include "batch/batch_state.h"
#include "batch/batch_summary.h"
#include "engine/read_workers.h"
#include "generation/statistics.h"
#include "host/settings_locations.h"

#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QThread>
#include <cstdio>

namespace xl {

namespace {

// The connections the run keeps beside those of its jobs: its own, which
// holds the lock, and the generations' shared read workers.
constexpr int kFixedConnections = 1 + kGenerationReadWorkers;

// Success is defined by exclusion: a report that was merely read from storage counts, and so would
// any state added later unless it is named here. The failure count and the exit code both rest on
// this.
bool succeeded(StationState state) {
  return state != StationState::Refused && state != StationState::Failed && state != StationState::NotRun;
}

// Jobs when --jobs is not given: the cores, at most as many as the
// server's free connections leave beside the fixed few.
Result<int> defaultJobs(SqlConnection& db) {
  const int cores = std::max(1, QThread::idealThreadCount());
  // SQLite has no server with a connection limit, so the cores alone decide.
  if (db.dialect() == Dialect::Sqlite) return cores;
  const auto row =
      db.selectRow(QStringLiteral("SELECT CAST(current_setting('max_connections') AS integer) - "
                                  "CAST(current_setting('superuser_reserved_connections') AS integer) - "
                                  "(SELECT count(*) FROM pg_stat_activity WHERE backend_type = 'client backend')"));
  if (!row) return Failure{QStringLiteral("无法查询数据库服务器的空闲连接数：%1").arg(db.lastError())};
  // The run's own connection is already open and so among the client backends subtracted by the
  // query, yet kFixedConnections counts it too; the 1 puts it back. With 100 connections, 3
  // reserved and 10 in use the query gives 87, which leaves 87 less the read workers for jobs.
  const int free = row->at(0).toInt() - kFixedConnections + 1;
  if (free < 1) return Failure{QStringLiteral("数据库服务器没有空闲的连接")};
  return std::min(cores, free);
}

// The remaining time assumes that the stations left take as long on average as those done: 3 of 12
// after 60000 ms gives 60000 * 9 / 3, or 180 seconds. The leading \r returns to the start of the
// line and the closing escape erases what a longer earlier line left behind.
QString progressLine(int done, int total, int failed, qint64 elapsedMs) {
  const qint64 remaining = done == 0 ? 0 : elapsedMs * (total - done) / done;
  return QStringLiteral("\r已完成 %1/%2  失败 %3  用时 %4 秒  剩余约 %5 秒\x1b[K")
      .arg(done)
      .arg(total)
      .arg(failed)
      .arg(elapsedMs / 1000)
      .arg(remaining / 1000);
}

}  // namespace

int runBatchCommand(const QStringList& arguments) {
  CommandRun run(arguments,
                 QStringLiteral("集团月报：对数据库中有参数的每个服务站，按月报窗口的操作生成、更正、保存和上载，"
                                "多个服务站同时进行，最后输出汇总"));
  QCommandLineParser& parser = run.parser();
  addPeriodOption(parser);
  const QCommandLineOption stationsOption(QStringLiteral("stations"),
                                          QStringLiteral("服务站：all (默认)、逗号分隔的代码或 @文件"),
                                          QStringLiteral("all|01,02,…|@FILE"), QStringLiteral("all"));
  const QCommandLineOption generate(QStringLiteral("generate"), QStringLiteral("本月月报重新生成"));
  const QCommandLineOption setFrom(QStringLiteral("set-from"),
                                   QStringLiteral("CSV 文件 (服务站,字段,值)：每个服务站在字段中录入的值"),
                                   QStringLiteral("FILE"));
  const QCommandLineOption save(QStringLiteral("save"), QStringLiteral("保存月报"));
  const QCommandLineOption upload(QStringLiteral("upload"), QStringLiteral("保存后上载月报"));
  const QCommandLineOption jobs(QStringLiteral("jobs"), QStringLiteral("同时处理的服务站数 (默认：处理器核数)"),
                                QStringLiteral("N"));
  const QCommandLineOption json(QStringLiteral("json"), QStringLiteral("以 JSON 输出汇总"));
  const QCommandLineOption text(QStringLiteral("text"),
                                QStringLiteral("以文字表格输出汇总 (默认)，各服务站的提示也写到标准错误输出"));
  const QCommandLineOption resume(QStringLiteral("resume"),
                                  QStringLiteral("跳过以前的批量运行已保存 (有 --upload 时已上载) 的服务站"));
  parser.addOptions({stationsOption, generate, setFrom, save, upload, jobs, json, text, resume});
  if (const std::optional<int> ended = run.parse()) return *ended;
  if (parser.isSet(json) && parser.isSet(text)) return run.refuse(QStringLiteral("--json 和 --text 只能给出一个"));

  const Result<ReportRequest> period = periodRequestFrom(parser);
  if (!period) return run.refuse(period.message());
  // Stays empty without --jobs, because the default depends on the server's free connections and
  // has to wait for the session.
  std::optional<int> jobCount;
  if (parser.isSet(jobs)) {
    const auto given = wholeNumberOption(parser.value(jobs), 1, 256);
    if (!given)
      return run.refuse(QStringLiteral("--jobs 的值无效：\"%1\" (应为 1 到 256)").arg(visibleText(parser.value(jobs))));
    jobCount = static_cast<int>(*given);
  }
  QHash<QString, std::vector<FieldEntry>> corrections;
  if (parser.isSet(setFrom)) {
    const Result<QHash<QString, std::vector<FieldEntry>>> read = readCorrections(parser.value(setFrom));
    if (!read) return run.refuse(read.message());
    corrections = *read;
  }

  Result<Session> session = openSession(parser, WithoutDatabase::Refuse, EmptyStation::Note);
  if (!session) return run.fail(session.message());
  SqlConnection& control = *session->sqlca;
  const Result<std::vector<BatchStation>> profiles = stationsWithProfile(control);
  if (!profiles) return run.fail(profiles.message());
  const Result<std::vector<BatchStation>> stations = selectStations(*profiles, parser.value(stationsOption));
  if (!stations) return run.refuse(stations.message());
  // A correction for a station outside the selection refuses the run, since it would otherwise be
  // dropped unnoticed. Codes are compared as text, so "1" in the file does not match station "01".
  for (auto it = corrections.cbegin(); it != corrections.cend(); ++it)
    if (std::none_of(stations->begin(), stations->end(), [&](const BatchStation& s) { return s.code == it.key(); }))
      return run.refuse(QStringLiteral("更正文件中的服务站 %1 不在本次运行中").arg(visibleText(it.key())));
  if (!jobCount) {
    const Result<int> defaults = defaultJobs(control);
    if (!defaults) return run.fail(defaults.message());
    jobCount = *defaults;
  }
  if (session->host.uploadDir.isEmpty() && parser.isSet(upload)) return run.fail(noUserFolderMessage());

  // Padding the month makes "5" and "05" the same period: 2003 and 5 give "200305". The lock, the
  // plan and the log's name all use this key.
  const QString periodKey = period->year + period->month.rightJustified(2, u'0');
  const Result<std::unique_ptr<BatchLock>> lock = BatchLock::take(control, periodKey);
  if (!lock) return run.fail(lock.message());

  // The log lies beside the upload folder, which may not exist yet.
  const QString uploadDir = QDir::cleanPath(session->host.uploadDir);
  // cleanPath has removed any trailing slash by now; with one, absolutePath() would name the
  // upload folder itself. "/data/upload/" thus gives "/data/batch-200305.log".
  const QString logPath = QFileInfo(uploadDir).absolutePath() + QStringLiteral("/batch-%1.log").arg(periodKey);
  QFile logFile(logPath);
  if (!QDir().mkpath(QFileInfo(logPath).absolutePath()) ||
      !logFile.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    return run.fail(QStringLiteral("无法写入日志文件：%1").arg(logPath));
  QTextStream log(&logFile);
  // A log that fails during the run does not stop the stations; the failure is remembered here,
  // reported after the summary and reflected in the exit code.
  bool logFailed = false;

  BatchRoad road{session->host,      period->year,         period->month, parser.isSet(generate),
                 parser.isSet(save), parser.isSet(upload), corrections};
  const BatchPlan plan{periodKey, *jobCount, parser.isSet(resume), parser.isSet(upload)};
  // These two are independent: the progress line needs a terminal, while the stations' entries
  // need text output. A JSON run on a terminal therefore still shows progress.
  const bool onTerminal = isatty(fileno(stderr));
  const bool textOutput = !parser.isSet(json);
  QElapsedTimer clock;
  clock.start();
  int done = 0;
  int failed = 0;
  const int total = static_cast<int>(stations->size());
  // Changes the counters, the log and the error stream without a lock of its own, so it relies on
  // being called for one station at a time.
  auto finished = [&](const StationResult& result) {
    ++done;
    if (!succeeded(result.outcome.state)) ++failed;
    const QString head = QStringLiteral("[%1] 服务站 %2：%3")
                             .arg(QDateTime::currentDateTime().toString(Qt::ISODate), result.station.code,
                                  stateLabel(stateName(result.outcome.state)));
    QString entry = head + u'\n';
    for (const QString& line : result.outcome.messages.split(u'\n', Qt::SkipEmptyParts))
      entry += QStringLiteral("  ") + line + u'\n';
    // A station's reason is often the last line of its messages; it is added only when they do not
    // already contain it.
    if (!result.outcome.reason.isEmpty() && !result.outcome.messages.contains(result.outcome.reason))
      entry += QStringLiteral("  ") + result.outcome.reason + u'\n';
    log << entry;
    // Flushing after each station keeps the finished ones in the log if the run breaks off, and
    // brings a write error to light for the check that follows.
    log.flush();
    if (log.status() != QTextStream::Ok || logFile.error() != QFileDevice::NoError) logFailed = true;
    // The entry takes the place of the progress line, which is erased here and drawn again below
    // it.
    if (onTerminal && textOutput) run.err() << u"\r\x1b[K";
    if (textOutput) run.err() << entry;
    if (onTerminal) run.err() << progressLine(done, total, failed, clock.elapsed());
    run.err().flush();
  };
  // Declared outside the block so that the results outlive the shared worker limit, which covers
  // just the batch itself.
  Result<std::vector<StationResult>> results;
  {
    // The generations of all jobs share a fixed few read workers.
    const ReadWorkers::SharedLimit sharedWorkers(kGenerationReadWorkers);
    results = runBatch(
        control, *stations, plan,
        [&road](const BatchStation& station, SqlConnection& db, WriteTurns& turns) {
          // The jobs share one road by const reference, so it must stay unchanged while the batch
          // runs.
          return runStationRoad(road, station, db, turns);
        },
        finished);
  }
  // Moves off the progress line, which has no line end of its own, before an error or the summary
  // is printed.
  if (onTerminal) run.err() << u'\n';
  if (!results) return run.fail(results.message());

  if (textOutput)
    run.out() << summaryText(*results);
  else
    run.out() << QString::fromUtf8(QJsonDocument(summaryJson(*results)).toJson(QJsonDocument::Indented));
  run.out().flush();
  if (logFailed) run.err() << QStringLiteral("xl314 batch: 日志文件写入失败：%1").arg(logPath) << Qt::endl;
  // Stations that were refused or not run also make the exit code 1, as does an incomplete log
  // after an otherwise successful run.
  const bool allSucceeded =
      std::all_of(results->begin(), results->end(), [](const StationResult& r) { return succeeded(r.outcome.state); });
  return allSucceeded && !logFailed ? 0 : 1;
}

}  // namespace xl
