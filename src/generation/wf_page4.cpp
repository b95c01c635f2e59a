/*
 * Fills page 4, the repair counts. wf_page4 makes sure that the form has a row, then writes the
 * counts by order type itself or leaves those by model group to wf_page4q. Stored reports pass
 * through wf_page4q too, because it also sets titles and visibility; it writes no figures then.
 * Both kinds of generated report get the repair ratios as well.
 */
#include "generation/indicators.h"
#include "generation/page_filling.h"
#include "generation/page_writes.h"
#include "generation/stored_rows.h"
#include "model/report_codes.h"
#include "window/report_window.h"

namespace xl {

namespace {

// The rtc, rtcr, rtcgw and rwxsj ratios of the repair counts.
void writeRepairRatios(PageForm& form, const WorkingValues& v) {
  const Indicators i = indicatorsOf(v);
  writeRow1(form, {{"rtc", i.rtc}, {"rtcr", i.rtcr}, {"rtcgw", i.rtcgw}, {"rwxsj", i.rwxsj}});
}

void setVisible(PageForm& form, const QStringList& objects, bool visible) {
  for (const QString& object : objects) form.setObjectVisible(object, visible);
}

}  // namespace

void wf_page4(ReportWindow& window, const StoredRows& rows, size_t month) {
  const WorkingValues& v = window.values();
  PageForm& form = window.dw_3();
  form.setConnection(&window.sqlca());
  // A month without a stored row gets an inserted one, so that the writes below have a row 1 to go
  // into. The other pages stay empty in that case.
  if (form.retrieved(rows.formRows(3, month)) == 0) form.insertRow();

  // This path does not look at the report type: wf_page4q is called for each of them.
  if (!(v.ii_fs == Int(kFillGenerated))) {
    wf_page4q(window, rows);
    return;
  }
  if (v.ii_bs == Int(kReportTypeByOrderType)) {
    writeRow1(form, {{"nadsb", v.ii_sb},
                     {"nadby", v.ii_by},
                     {"nadsp", v.ii_sp},
                     {"nadybwx", v.ii_yb},
                     {"nadbj", v.ii_bj},
                     {"nadpdi", v.ii_pdi},
                     {"nadcf", v.ii_fg},
                     {"nadqtbm", v.ii_nx}});
    writeRepairRatios(form, v);
  } else if (v.ii_bs == Int(kReportTypePerModelGroup)) {
    wf_page4q(window, rows);
    writeRepairRatios(form, v);
  }
}

// Titles and visibility are set as plain object properties: a group name is
// only ever text, whatever characters it holds. A group whose name is
// unknown is left unnamed, the other models ('6') as groups 1 to 5.
void wf_page4q(ReportWindow& window, const StoredRows& rows) {
  const WorkingValues& v = window.values();
  const bool generated = v.ii_fs == Int(kFillGenerated);
  PageForm& form = window.dw_3();

  for (int i = 1; i <= 5; ++i) {
    const QString groupCode = QString::number(i);
    // Builds an object name around the group code. For group 2, object("njd") gives njd2,
    // object("c1") gives c12 and object("c", "q") gives c2q.
    const auto object = [&groupCode](const char* prefix, const char* suffix = "") {
      return QLatin1String(prefix) + groupCode + QLatin1String(suffix);
    };
    const std::optional<QString> modelGroupName = rows.groupName(i);
    // A group without a name is hidden and its counts are not written. They still belong to the
    // totals at the end, which ModelGroupCounts::total adds up without regard to names.
    if (!modelGroupName) {
      setVisible(form,
                 {object("c1"), object("c2"), object("c3"), object("c4"), object("zs"), object("zs1"), object("c", "q"),
                  object("njd"), object("nbj"), object("nsb"), object("nby"), object("ncf")},
                 false);
      continue;
    }
    // Group 2 gets the numbers 10.2, 10.2.1, 10.2.2 and 10.2.3, each followed directly by the
    // group's name.
    const QString number = QStringLiteral("10.") + groupCode;
    form.setObjectText(object("c1"), number + *modelGroupName + QStringLiteral("维修次数"));
    form.setObjectText(object("c2"), number + QStringLiteral(".1") + *modelGroupName + QStringLiteral("首保次数"));
    form.setObjectText(object("c3"), number + QStringLiteral(".2") + *modelGroupName + QStringLiteral("保养次数"));
    form.setObjectText(object("c4"), number + QStringLiteral(".3") + *modelGroupName + QStringLiteral("重复维修"));
    if (generated) {
      // The count arrays are filled from index 1, so the group code serves as the index without a
      // shift.
      const size_t group = static_cast<size_t>(i);
      writeField(form, object("njd"), v.ii_jdjd[group]);
      writeField(form, object("nbj"), v.ii_jdbj[group]);
      writeField(form, object("nsb"), v.ii_jdsb[group]);
      writeField(form, object("nby"), v.ii_jdby[group]);
      writeField(form, object("ncf"), v.ii_jdcf[group]);
    }
  }

  const QStringList otherModels{QStringLiteral("nqtjd"), QStringLiteral("nqtbj"), QStringLiteral("c16"),
                                QStringLiteral("zs16"),  QStringLiteral("zs6"),   QStringLiteral("c6q")};
  if (rows.groupName(6)) {
    setVisible(form, otherModels, true);
    form.setObjectText(QStringLiteral("c16"), QStringLiteral("10.3 其它维修"));
    // ii_qtjd already contains the internal work items of the other models, added by
    // ModelGroupCounts::total.
    if (generated) writeRow1(form, {{"nqtjd", v.ii_qtjd}, {"nqtbj", v.ii_qtbj}});
  } else {
    setVisible(form, otherModels, false);
  }

  // Without a group digit, njd and nbj are the columns of the totals, distinct from njd1 or nbj1
  // above.
  if (generated) writeRow1(form, {{"njd", v.ii_jd}, {"nbj", v.ii_bj}});
}

}  // namespace xl
