#include "generation/generate_command.h"

#include "generation/page_filling.h"
#include "generation/statistics.h"
#include "generation/stored_rows.h"
#include "model/monthly_record_lookup.h"
#include "model/report_codes.h"
#include "window/report_read.h"
#include "window/report_window.h"
#include "window/unsaved_changes_question.h"

namespace xl {

namespace {

constexpr int kConfirm = 1;  // the question box's first button
// The answers of the pre-generation dialog that do not show the stored report.
constexpr int kGenerate = 0;
constexpr int kCloseWindow = 2;

void enablePages(ReportWindow& window) {
  for (int page = 2; page <= ReportWindow::kPages; ++page) window.setPageEnabled(page, true);
}

// dw_1, dw_2 and dw_4 are the forms that take corrections after a generation.
void setEditableFormsReadOnly(ReportWindow& window, bool readOnly) {
  window.dw_1().setReadOnly(readOnly);
  window.dw_2().setReadOnly(readOnly);
  window.dw_4().setReadOnly(readOnly);
}

// What an entry on page 5 adds to the month's hours: the stored year-to-date
// hours less the stored month hours.
void keepPreviousYearToDateHours(ReportWindow& window) {
  WorkingValues& v = window.values();
  const PageForm& dw_4 = window.dw_4();
  v.previousC1 = dw_4.itemDecimal(1, QStringLiteral("nscxgsc1")) - dw_4.itemDecimal(1, QStringLiteral("nscxgsc"));
  v.previousG1 = dw_4.itemDecimal(1, QStringLiteral("nscxgsg1")) - dw_4.itemDecimal(1, QStringLiteral("nscxgsg"));
  v.previousI1 = dw_4.itemDecimal(1, QStringLiteral("nscxgsi1")) - dw_4.itemDecimal(1, QStringLiteral("nscxgsi"));
}

// What a read reads: a stored report only the report's own tables, a
// generation the operational data too, and checks the file beside it for
// damage that could hide rows from its figures. Rows
// read before, in a read of their own, are only shown.
enum class Reads { StoredReport, Generation, ReadBefore };

// Runs `fill` as one report read, with `workers` further connections for
// passes that read at the same time, and gives the window its outcome,
// which it tells the user after the read has ended. The values of the
// tables it reads are checked first; a generation's check of the file for
// damage runs beside it.
template <typename Fill>
void readReport(ReportWindow& window, Reads reads, Fill fill, int workers = 0) {
  Status outcome;
  {
    ReportRead read(window.sqlca(), workers);
    if (reads == Reads::Generation) {
      read.startDamageCheck();
      read.checkNumbers(window.host().gs_yhssgsh);
    } else if (reads == Reads::StoredReport) {
      read.checkStoredNumbers(window.host().gs_yhssgsh);
    }
    fill();
    if (reads == Reads::Generation) read.checkDamage();
    outcome = read.outcome();
  }
  window.setReportOutcome(std::move(outcome));
}

// The SQL status of the lookup of the period's monthly record; a failing
// lookup is told the user.
int lookUpRecord(ReportWindow& window) {
  const int status =
      lookUpMonthlyRecord(window.sqlca(), window.host().gs_yhssgsh, window.values().is_dqn, window.values().is_dqy);
  if (status == SqlConnection::kError)
    window.services().messageBox(window.host().gs_tsxx,
                                 QStringLiteral("查询月报记录失败：%1").arg(window.sqlca().lastError()));
  return status;
}

// The stored report of the month that `fill` puts into the forms.
template <typename Fill>
void showStored(ReportWindow& window, Reads reads, Fill fill) {
  window.values().ii_fs = kFillStored;
  enablePages(window);
  setEditableFormsReadOnly(window, true);
  readReport(window, reads, fill);
  keepPreviousYearToDateHours(window);
}

void fillStoredPages(ReportWindow& window, const StoredRows& rows, size_t month) {
  wf_get1_8(window, rows, month);
  wf_cx(window, rows, month);
}

}  // namespace

void showStoredReport(ReportWindow& window) {
  showStored(window, Reads::StoredReport, [&] {
    fillStoredPages(window, StoredRows::read(window, {{window.values().is_dqn, window.values().is_dqy}}), 0);
  });
}

void showStoredReport(ReportWindow& window, const StoredRows& rows, size_t month) {
  Q_ASSERT(rows.months().at(month) == (ReportMonth{window.values().is_dqn, window.values().is_dqy}));
  showStored(window, Reads::ReadBefore, [&] { fillStoredPages(window, rows, month); });
}

void generateCommand(ReportWindow& window) {
  WorkingValues& v = window.values();
  const HostValues& host = window.host();
  Host& services = window.services();

  const QString shownYear = v.is_dqn;
  const QString shownMonth = v.is_dqy;
  v.is_dqn = window.sle_1();
  v.is_dqy = window.sle_2();
  const QString month = v.is_dqy.trimmed();
  if (month.size() == 1) v.is_dqy = u'0' + month;
  // Before the pages are replaced, corrections not yet saved are saved or
  // given up; giving up the press leaves the window as it was.
  auto settled = [&] {
    if (settleUnsavedChanges(window)) return true;
    v.is_dqn = shownYear;
    v.is_dqy = shownMonth;
    return false;
  };

  if (v.is_dqn != host.gs_dqn || v.is_dqy != host.gs_dqy) {
    const int status = lookUpRecord(window);
    if (status == SqlConnection::kError) return;
    if (status != SqlConnection::kFound) {
      services.messageBox(host.gs_tsxx, QStringLiteral("尚未生成月报！"));
      return;
    }
    if (settled()) showStoredReport(window);
    return;
  }

  if (lookUpRecord(window) == SqlConnection::kError) return;
  if (!settled()) return;
  if (services.messageBox(host.gs_tsxx, QStringLiteral("重新生成月报吗?"), Host::Buttons::YesNo, 2) != kConfirm) {
    showStoredReport(window);
    return;
  }

  const int choice = services.openPreGenerationDialog();
  // The busy pointer stays on until the command is done, whichever way the
  // dialog answered; it is put back before the window may close.
  services.setBusyPointer(true);
  if (choice == kCloseWindow) {
    services.setBusyPointer(false);
    window.close();
    return;
  }
  if (choice == kGenerate) {
    v.ii_fs = kFillGenerated;
    enablePages(window);
    setEditableFormsReadOnly(window, false);
    readReport(
        window, Reads::Generation,
        [&] {
          ReportContext context = window.context();
          wf_get11(context);
          wf_get1_8(window);
        },
        kGenerationReadWorkers);
  } else {
    showStoredReport(window);
  }
  services.setBusyPointer(false);
}

}  // namespace xl
