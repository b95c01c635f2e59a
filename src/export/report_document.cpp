/*
 * Gathers the header texts and page figures of the report window into one ReportDocument that the
 * writers share. Callers test reportLoaded first, then reportDocument reads the header and the
 * page forms. The flags stay empty here for the caller to fill, and the naming methods build their
 * texts from the stored header on each call.
 */
#include "export/report_document.h"

#include "model/report_codes.h"

namespace xl {

QString ReportDocument::title() const { return QStringLiteral("售后服务月报"); }

QString ReportDocument::period() const { return QStringLiteral("%1年%2月").arg(year, month); }

QString ReportDocument::name() const { return QStringLiteral("%1 %2 %3-%4").arg(title(), station, year, month); }

QString ReportDocument::subject() const {
  return QStringLiteral("服务站 %1 %2的售后服务月报（%3）").arg(station, period(), reportType);
}

QString ReportDocument::flagsCaption() { return QStringLiteral("待核对"); }

bool reportLoaded(const ReportWindow& window) {
  return !(window.values().ii_fs == Int(kFillNotLoaded)) && window.pageEnabled(2);
}

ReportDocument reportDocument(ReportWindow& window, const QDate& printed) {
  Q_ASSERT(reportLoaded(window));
  // The period of the monthly record that the pages show: the period texts
  // already name another month when "确定(&1)" refused one ("尚未生成月报！")
  // and the pages kept the report before it.
  const WorkingValues& v = window.values();
  // An empty field in the record falls back to the window's own period text, for year and month
  // separately.
  const QString year = window.dw_5().item(1, QStringLiteral("cnf")).toText();
  const QString month = window.dw_5().item(1, QStringLiteral("cyf")).toText();
  ReportDocument document{.station = window.host().gs_yhssgsh,
                          .year = year.isEmpty() ? v.is_dqn : year,
                          .month = month.isEmpty() ? v.is_dqy : month,
                          .reportType = window.dw_1().displayText(1, QStringLiteral("lbs")),
                          .printed = printed};
  // Page 1 is not exported, and form() takes an index one lower than the page number: page 2 is
  // read from form(1).
  for (int page = 2; page <= ReportWindow::kPages; ++page) {
    ExportPage exportPage = readPage(window.form(page - 1));
    exportPage.page = page;
    exportPage.caption = ReportWindow::pageCaption(page);
    document.pages.push_back(std::move(exportPage));
  }
  return document;
}

}  // namespace xl
