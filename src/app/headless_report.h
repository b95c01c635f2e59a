#pragma once

#include "app/session.h"
#include "host/console_host.h"
#include "platform/result.h"
#include "window/report_window.h"

#include <QCommandLineParser>
#include <QTextStream>
#include <memory>
#include <optional>
#include <vector>

namespace xl {

// A text typed into the entry field of a column.
struct FieldEntry {
  QString column;
  QString text;
};

// The period asked for on the command line, whether the current month is
// generated afresh, what is then typed into the page forms, in order, and
// whether the report is saved.
struct ReportRequest {
  QString year;
  QString month;  // as typed: "5" and "05" alike
  bool generate = false;
  std::vector<FieldEntry> entries = {};
  bool save = false;
  ConsoleVerbosity verbosity = ConsoleVerbosity::Normal;  // of the run's messages
};

// Registers --period YYYY-MM, --generate, --set COLUMN=VALUE (repeatable)
// and --save.
void addReportRequestOptions(QCommandLineParser& parser);
// The request of those options; a failure naming the option and the value
// when the period is missing or not a month, or a --set has no "=" or names
// a column that no page takes entries into.
Result<ReportRequest> reportRequestFrom(const QCommandLineParser& parser);
// Registers --period YYYY-MM alone, for a command that never generates.
void addPeriodOption(QCommandLineParser& parser);
// The request of that option: the period, without a generation.
Result<ReportRequest> periodRequestFrom(const QCommandLineParser& parser);

// The report window of one command-line run as it stands after the user has
// typed the period into sle_1 / sle_2 and pressed cb_1, typed each entry into
// the page form whose entry field shows its column (as the view hands a
// typed text over: mask, type, then the form's reaction) and given the save
// command. The question "重新生成月报吗?" is answered yes with --generate and
// no without, and the pre-generation dialog with 0 (generate). Every message
// box, question and dialog goes to `messages`. A refused entry is reported
// there too, and stops the run before the save: nothing is saved. The host's
// f_szyb hands an upload to `uploadWriter`.
class HeadlessReport {
public:
  HeadlessReport(const HostValues& host, SqlConnection& sqlca, const ReportRequest& request, QTextStream& messages,
                 UploadWriter uploadWriter = {});
  ~HeadlessReport();

  ReportWindow& window() { return *window_; }
  // How many notices (boxes with an OK button only) the window showed: its
  // refusals, such as "尚未生成月报！" or "年份信息不正确!", and a save's
  // failure; a refused entry counts as one.
  int notices() const;

private:
  class NoticeCountingHost;
  std::unique_ptr<NoticeCountingHost> services_;
  std::unique_ptr<ReportWindow> window_;
};

class CommandRun;

// The start of the commands that show a month's report: the request of
// --period and --generate, the session of the host options, then the report
// window after cb_1, its messages on the run's standard error. --generate
// for another month than the current one says there that only the current
// month is generated and its stored report is shown.
class HeadlessReportRun {
public:
  // Call after the run has parsed its options. A bad request is refused
  // (exit code 2), a session that cannot open fails (1); either is printed.
  explicit HeadlessReportRun(CommandRun& run);
  ~HeadlessReportRun();

  // The exit code when the run ends here.
  std::optional<int> ended() const { return ended_; }
  // Precondition: !ended().
  HeadlessReport& report() { return *report_; }

private:
  std::optional<Session> session_;
  std::unique_ptr<HeadlessReport> report_;
  std::optional<int> ended_;
};

}  // namespace xl
