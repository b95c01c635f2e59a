#include "generation/head_count.h"
#include "generation/indicators.h"
#include "generation/page_filling.h"
#include "generation/page_writes.h"
#include "generation/stored_rows.h"
#include "model/report_codes.h"
#include "platform/select_into.h"
#include "window/report_window.h"

namespace xl {

namespace {

// The repair vehicles of the record by the report type, then the figures
// the ratios are derived from.
QString vehiclesColumn(const WorkingValues& v) {
  return v.ii_bs == Int(kReportTypePerModelGroup)
             ? QStringLiteral("njd + nbj")
             : QStringLiteral("nadsb + nadby + nadsp + nadybwx + nadbj + nadpdi + nadcf + nadqtbm");
}

QString figureColumns() {
  return QStringLiteral("ngzr, nywjd, ") + mechanicalStaffSql() + QStringLiteral(", ") + bodyPaintStaffSql() +
         QStringLiteral(
             ", ngsde, ngssrc, ngssri, nscxgsc, nscxgsi, nspgwde, ngssrg, nscxgsg, ngssrc1, ngssri1, ngssrg1, "
             "nqtsr, nbjxssr, nbjwxsr, nbjxscb, nbjwxcb, njdgw + nbjgw");
}

constexpr size_t kFigureColumns = 21;

}  // namespace

RecordFigureColumns recordFigureColumns(const WorkingValues& v) {
  return {vehiclesColumn(v) + QStringLiteral(", ") + figureColumns(), 1 + kFigureColumns};
}

void wf_cx(ReportWindow& window) {
  wf_cx(window, StoredRows::read(window, {{window.values().is_dqn, window.values().is_dqy}}), 0);
}

// The figures are taken from a record the month has exactly once: for a
// month without a stored record the working values they would set keep what
// they held, and the caller has settled beforehand that the record exists.
// The derived values and the writes follow in any case; a form without a
// row takes no write.
void wf_cx(ReportWindow& window, const StoredRows& rows, size_t month) {
  WorkingValues& v = window.values();
  SqlConnection& sqlca = window.sqlca();
  if (const std::optional<RowList> figures = rows.recordFigures(month); figures && figures->size() == 1) {
    const std::vector<QVariant>& row = figures->front();
    assignRow(sqlca, row, 0, {v.ii_zs}, vehiclesColumn(v));
    const std::vector<SelectTarget> targets{v.id_gzr,    v.ii_ywjd,   v.id_jdry,   v.id_bjry,   v.ii_gsde,  v.id_gssrc,
                                            v.id_gssri,  v.id_c,      v.id_i,      v.ii_spgsde, v.id_gssrg, v.id_g,
                                            v.id_gssrc1, v.id_gssri1, v.id_gssrg1, v.id_qtsr,   v.id_bjlse, v.id_wxbj,
                                            v.id_bjcgcb, v.id_wxcgcb, v.ii_gw};
    Q_ASSERT(targets.size() == kFigureColumns);
    assignRow(sqlca, row, 1, targets, figureColumns());
  }

  v.id_rtc = guardedQuotient(v.ii_zs, v.id_gzr);
  v.id_scxry = v.id_jdry + v.id_bjry;
  v.ii_zrs = productiveWorkersHeadCount(v.id_scxry);
  v.id_bjlslr = v.id_bjlse - v.id_bjcgcb;
  v.id_wxbjlr = v.id_wxbj - v.id_wxcgcb;
  v.id_bjlr = v.id_bjlslr + v.id_wxbjlr;
  v.id_yyye = v.id_gssrc + v.id_gssrg + v.id_gssri + v.id_bjlse + v.id_wxbj + v.id_qtsr;

  const Indicators i = indicatorsOf(v);

  PageForm& dw_1 = window.dw_1();
  PageForm& dw_2 = window.dw_2();
  PageForm& dw_3 = window.dw_3();
  PageForm& dw_4 = window.dw_4();
  PageForm& dw_6 = window.dw_6();
  PageForm& dw_7 = window.dw_7();
  writeRow1(dw_6, {{"mgr", i.mgr}, {"mgr1", i.mgr1}});
  writeRow1(dw_3, {{"rtcgw", i.rtcgw}});
  writeRow1(dw_6, {{"mgw1", i.mgw1}, {"mgw", i.mgw}, {"mcl1", i.mcl1}});
  writeRow1(dw_3, {{"rwxsj", i.rwxsj}});
  writeRow1(dw_6, {{"mcl", i.mcl}});
  writeRow1(dw_7, {{"gzr", v.id_gzr}, {"gssr", i.labourIncome}});
  writeRow1(dw_3, {{"rtc", i.rtc}, {"rtcr", i.rtcr}});
  writeRow1(dw_1, {{"mrjd", i.mrjd}});
  writeRow1(dw_2, {{"jdgr", v.id_jdry}, {"bjgr", v.id_bjry}});
  writeRow1(dw_4, {{"ldxl", i.ldxl}, {"ldgxl", i.ldgxl}});
  writeRow1(dw_6, {{"gssr", i.labourIncome},
                   {"gssr1", i.labourIncomeYear},
                   {"zgs", i.productiveHours},
                   {"zrs", v.ii_zrs},
                   {"lr2", i.lr2},
                   {"lr2l", i.lr2l}});
}

}  // namespace xl
