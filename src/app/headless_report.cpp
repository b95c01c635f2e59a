/*
 * Drives the report window from command-line options, without a screen. The options become a
 * ReportRequest, which HeadlessReport replays on a ReportWindow as a user would: period, cb_1,
 * entries, save. A console host answers the window's boxes and counts its notices, and that count
 * decides whether the next step runs. HeadlessReportRun joins parsing, session and report for the
 * commands and keeps the exit code of a run that ends early.
 */
#include "app/headless_report.h"

#include "app/command_run.h"
#include "app/report_window_commands.h"
#include "platform/visible_text.h"
#include "window/d_xl314_002.h"
#include "window/d_xl314_003.h"
#include "window/d_xl314_004.h"
#include "window/d_xl314_0046.h"
#include "window/d_xl314_005.h"
#include "window/d_xl314_006.h"
#include "window/d_xl314_007.h"
#include "window/d_xl314_008.h"
#include "window/report_state.h"

#include <QRegularExpression>

namespace xl {

namespace {
// Shared by the registering and the reading functions, so that an option is looked up under the
// name it was added with.
const QString kPeriodOption = QStringLiteral("period");
const QString kGenerateOption = QStringLiteral("generate");
const QString kSetOption = QStringLiteral("set");
const QString kSaveOption = QStringLiteral("save");

// The form among dw_1 ... dw_7 whose entry field shows `column`; null when none does.
PageForm* formTakingEntry(ReportWindow& window, const QString& column) {
  for (int number = 1; number < ReportWindow::kPages; ++number) {
    const FormColumn* field = window.form(number).definition().column(column);
    // A column may be shown on a form without taking input; only a positive entryPosition marks an
    // entry field, so the search goes on past a mere display.
    if (field && field->entryPosition > 0) return &window.form(number);
  }
  return nullptr;
}
// Whether some page form of the window takes entries into `column`.
bool isEntryColumn(const QString& column) {
  // Works on the definitions because the options are checked before any window exists. A column
  // accepted here may still be on none of the open window's forms, which the HeadlessReport
  // constructor handles.
  for (const PageFormDefinition* definition : {&d_xl314_002(), &d_xl314_003(), &d_xl314_004(), &d_xl314_0046(),
                                               &d_xl314_005(), &d_xl314_006(), &d_xl314_007(), &d_xl314_008()}) {
    const FormColumn* field = definition->column(column);
    if (field && field->entryPosition > 0) return true;
  }
  return false;
}

}  // namespace

void addReportRequestOptions(QCommandLineParser& parser) {
  addPeriodOption(parser);
  parser.addOption(
      QCommandLineOption(kGenerateOption, QStringLiteral("本月月报重新生成 (回答“是”并在生成前对话框选择生成)")));
  parser.addOption(QCommandLineOption(kSetOption, QStringLiteral("在字段中录入一个值，如同用户键入 (可多次给出)"),
                                      QStringLiteral("COLUMN=VALUE")));
  parser.addOption(QCommandLineOption(kSaveOption, QStringLiteral("录入之后保存月报 (编辑菜单的“保存”)")));
}

Result<ReportRequest> reportRequestFrom(const QCommandLineParser& parser) {
  Result<ReportRequest> request = periodRequestFrom(parser);
  if (!request) return request;
  request->generate = parser.isSet(kGenerateOption);
  for (const QString& entry : parser.values(kSetOption)) {
    // The first "=" splits the entry, so "a=b=c" types "b=c" into a, and "a=" types an empty text.
    const qsizetype equals = entry.indexOf(u'=');
    // Covers both a missing "=" (-1) and an empty column name (0, as in "=5").
    if (equals <= 0)
      return Failure{QStringLiteral("选项值无效：--set \"%1\"（应为 COLUMN=VALUE）").arg(visibleText(entry))};
    const QString column = entry.left(equals);
    if (!isEntryColumn(column))
      return Failure{
          QStringLiteral("未知的录入字段：--set \"%1\"（见 docs/data-dictionary.md）").arg(visibleText(column))};
    request->entries.push_back({column, entry.mid(equals + 1)});
  }
  request->save = parser.isSet(kSaveOption);
  return request;
}

void addPeriodOption(QCommandLineParser& parser) {
  parser.addOption(QCommandLineOption(kPeriodOption, QStringLiteral("月报年月"), QStringLiteral("YYYY-MM")));
}

Result<ReportRequest> periodRequestFrom(const QCommandLineParser& parser) {
  if (!parser.isSet(kPeriodOption)) return Failure{QStringLiteral("缺少选项 --period YYYY-MM")};
  const QString period = parser.value(kPeriodOption);
  // Anchored, so nothing may stand before or after the period. "2024-5" gives "2024" and "5"; the
  // month is kept unpadded.
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"([0-9]{4})-([0-9]{1,2})"));
  const QRegularExpressionMatch match = pattern.match(period);
  if (!match.hasMatch())
    return Failure{QStringLiteral("选项值无效：--period \"%1\"（应为 YYYY-MM）").arg(visibleText(period))};
  return ReportRequest{match.captured(1), match.captured(2), false};
}

// The console host that also counts the notices among the boxes it shows.
class HeadlessReport::NoticeCountingHost : public ConsoleHost {
public:
  using ConsoleHost::ConsoleHost;
  // Only boxes with nothing but an OK button count. Questions pass through uncounted, so the
  // expected regeneration question does not stop the run.
  int messageBox(const QString& title, const QString& text, Buttons buttons, int defaultButton,
                 const QString& detail) override {
    if (buttons == Buttons::Ok) ++notices;
    return ConsoleHost::messageBox(title, text, buttons, defaultButton, detail);
  }
  int notices = 0;
};

// The window keeps working with services_, so that member is declared, and thus built, before
// window_ and destroyed after it. The first console answer is 1 for yes with --generate, otherwise
// 2 for no.
HeadlessReport::HeadlessReport(const HostValues& host, SqlConnection& sqlca, const ReportRequest& request,
                               QTextStream& messages, UploadWriter uploadWriter)
    : services_(std::make_unique<NoticeCountingHost>(ConsoleAnswers{request.generate ? 1 : 2, 0, request.verbosity},
                                                     messages, std::move(uploadWriter))),
      window_(std::make_unique<ReportWindow>(host, sqlca, *services_)) {
  window_->setCommands(reportWindowCommands());
  window_->open();
  window_->userEditedSle1(request.year);
  window_->finishSle1Edit();
  window_->userEditedSle2(request.month);
  window_->finishSle2Edit();
  // A period the window has refused shows as a notice, and then cb_1 is not pressed.
  if (notices() == 0) window_->cb_1_clicked();
  if (notices() > 0) return;
  for (const FieldEntry& entry : request.entries) {
    PageForm* form = formTakingEntry(*window_, entry.column);
    if (!form || !form->enterText(1, entry.column, entry.text)) {
      messages << QStringLiteral("字段 %1 不接受录入值 \"%2\"").arg(entry.column, entry.text) << Qt::endl;
      // The refusal is written straight to `messages`, past messageBox(), so it is counted by hand
      // for callers that go by notices().
      ++services_->notices;
      return;
    }
  }
  // Reached only when every entry was accepted, so a partly entered report is not saved.
  if (request.save) window_->ue_update();
}

// Defined here because unique_ptr needs the complete NoticeCountingHost to delete it, and the
// header only declares that class.
HeadlessReport::~HeadlessReport() = default;

int HeadlessReport::notices() const { return services_->notices; }

// Each early return sets ended_ and leaves report_ null, which is why report() may be called only
// when ended() is empty.
HeadlessReportRun::HeadlessReportRun(CommandRun& run) {
  Result<ReportRequest> request = reportRequestFrom(run.parser());
  if (!request) {
    ended_ = run.refuse(request.message());
    return;
  }
  request->verbosity = run.verbosity();
  Result<Session> session = openSession(run.parser());
  if (!session) {
    ended_ = run.fail(session.message());
    return;
  }
  // Moved into the member before the report is built, as the report works on this host and
  // connection; being declared first, the session also outlives the report.
  session_ = std::move(*session);
  // A save after a generation that cannot run would store the shown month as
  // if it had been generated: refused before the window opens.
  const bool currentMonth =
      request->year == session_->host.gs_dqn && request->month.rightJustified(2, u'0') == session_->host.gs_dqy;
  if (request->generate && request->save && !currentMonth) {
    ended_ = run.fail(QStringLiteral("只能生成当前月份的月报，未保存"));
    return;
  }
  report_ = std::make_unique<HeadlessReport>(session_->host, *session_->sqlca, *request, run.err());
  // The window generates the current month only; another shows its stored report.
  const WorkingValues& shown = report_->window().values();
  // A generation for another month without --save gets this far: the stored report is shown, and
  // this line tells the user so unless the run is quiet.
  if (request->generate && reportContents(report_->window()) == ReportContents::Stored &&
      request->verbosity != ConsoleVerbosity::Quiet)
    run.err() << QStringLiteral("xl314 %1: 只能生成当前月份 (%2年%3月) 的月报；显示的是 %4年%5月的已存月报")
                     .arg(run.command(), session_->host.gs_dqn, session_->host.gs_dqy, shown.is_dqn, shown.is_dqy)
              << Qt::endl;
}

HeadlessReportRun::~HeadlessReportRun() = default;

}  // namespace xl
