/*
 * Turns the window's fill flag, change state and working values into the one-line text that the
 * view shows above the pages. reportStateLine builds on contentsLine, which picks its wording by
 * reportContents and takes the type name from reportTypeName. Nothing is cached, so callers must
 * ask again after a change.
 */
#include "window/report_state.h"

#include "model/report_codes.h"

namespace xl {

ReportContents reportContents(const ReportWindow& window) {
  const WorkingValues& values = window.values();
  // A stored report counts as Stored even if a form is modified; only generated figures are asked
  // for unsaved changes.
  if (values.ii_fs == kFillStored) return ReportContents::Stored;
  if (values.ii_fs == kFillGenerated)
    return window.hasUnsavedChanges() ? ReportContents::GeneratedUnsaved : ReportContents::GeneratedSaved;
  return ReportContents::Nothing;
}

QString reportTypeName(ReportWindow& window) {
  // A NULL type becomes an empty text, while 0 becomes "0" and is looked up like other codes.
  QString code = window.values().ii_bs.isNull() ? QString() : QString::number(window.values().ii_bs.value());
  const PageFormDefinition& profile = window.dw_1().definition();
  if (const auto table = profile.codeTables.find(QStringLiteral("lbs")); table != profile.codeTables.end())
    for (const CodeTableEntry& entry : table->second)
      if (entry.value == code) return entry.display;
  // Without a matching table entry the bare number is shown, so an unlisted type 7 reads "7".
  return code;
}

namespace {

QString contentsLine(ReportWindow& window) {
  const WorkingValues& v = window.values();
  const QString station = QStringLiteral("服务站 %1").arg(window.host().gs_yhssgsh);
  const QString type = QStringLiteral("月报类型 %1").arg(reportTypeName(window));
  const QString period = QStringLiteral("%1年%2月").arg(v.is_dqn, v.is_dqy);
  switch (reportContents(window)) {
    case ReportContents::Nothing:
      // The period is left out here, since no report belongs to it yet.
      return QStringLiteral("%1　%2　尚未载入月报：选择月报年月后按“确定”").arg(station, type);
    case ReportContents::Stored:
      return QStringLiteral("%1　%2　%3　已存月报 (已载入，只读)").arg(station, period, type);
    case ReportContents::GeneratedUnsaved:
      return QStringLiteral("%1　%2　%3　重新生成的月报，尚未保存").arg(station, period, type);
    case ReportContents::GeneratedSaved:
      return QStringLiteral("%1　%2　%3　重新生成的月报，已保存").arg(station, period, type);
  }
  return QString();
}

}  // namespace

// The host's note on a station the database knows nothing of stays in view
// whatever the window shows.
QString reportStateLine(ReportWindow& window) {
  const QString line = contentsLine(window);
  const QString& note = window.host().stationNote;
  return note.isEmpty() ? line : line + QStringLiteral("　") + note;
}

}  // namespace xl
