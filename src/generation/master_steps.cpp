/*
 * Fills the shared working values from the station's monthly records and profile, then combines
 * them with figures the statistics have left there. Each step reads what earlier ones wrote, so
 * order matters: the month's record supplies the other income that the turnover needs, and the
 * parts sums must stand before their year to date is built. Year-to-date figures chain from month
 * to month, each adding to the total stored in the preceding month's record.
 */
#include "generation/master_steps.h"

#include "generation/head_count.h"
#include "generation/page_writes.h"
#include "model/monthly_record_lookup.h"
#include "platform/select_into.h"

namespace xl {

namespace {

// The month before `month` ("05" gives "04"), as month texts are stored.
// January gives "00", for which no record exists.
QString previousMonth(const QString& month) {
  // The query keeps the report's own year, so January finds no December total and the year to date
  // starts afresh.
  return QStringLiteral("%1").arg(integerOfText(month) - 1, 2, 10, QChar(u'0'));
}

// year to date := month value + the previous month's year-to-date value
// when that month's record was found, else the month value alone.
Decimal yearToDate(const Decimal& month, const Decimal& previous, bool previousFound) {
  // The flag decides, not the value: when no record was found, whatever `previous` holds is
  // ignored.
  return previousFound ? month + previous : month;
}

// The figures kept by hand in the record of the report month.
void readMonthFigures(ReportContext& c) {
  WorkingValues& v = c.values;
  // Columns and targets pair by position, so a change to one list needs the same change in the
  // other.
  selectInto(c.sqlca,
             QStringLiteral("SELECT ngzr, nfscxwgs, ngsde, nspgwde, nqtsr, nfscxwgs1, nqqxs1, nscxrygz1, ngjsbyh1, "
                            "nfscxgz1, nshkz1, nkgcb1, nyjdh1, nlcf1, ngzs1, nbyzj1, nzj1, nglf1, nggf1 "
                            "FROM dxl023 WHERE ") +
                 QLatin1String(kMonthlyRecordKeyFilter),
             {c.host.gs_yhssgsh, c.host.gs_dqn, c.host.gs_dqy},
             {v.id_gzr, v.id_w, v.ii_gsde, v.ii_spgsde, v.id_qtsr, v.id_w1, v.id_qqxs1, v.id_scxrygz1, v.id_gjyh1,
              v.id_fscxgz1, v.id_shkz1, v.id_kgcb1, v.id_yjdh1, v.id_lcf1, v.id_gzs1, v.id_byzj1, v.id_zj1, v.id_glf1,
              v.id_ggf1});
}

// One figure of the station profile.
void readProfile(ReportContext& c, const QString& expression, SelectTarget target) {
  // The expression becomes part of the SQL text, so it must be fixed SQL; only the station number
  // is bound.
  selectInto(c.sqlca, QStringLiteral("SELECT %1 FROM dxl022 WHERE cgsh = ?").arg(expression), {c.host.gs_yhssgsh},
             {target});
}

// A read of the previous month's record; true when it was found.
bool readPreviousMonth(ReportContext& c, const QString& columns, const std::vector<SelectTarget>& targets) {
  return selectInto(
      c.sqlca, QStringLiteral("SELECT %1 FROM dxl023 WHERE %2").arg(columns, QLatin1String(kMonthlyRecordKeyFilter)),
      {c.host.gs_yhssgsh, c.host.gs_dqn, previousMonth(c.host.gs_dqy)}, targets);
}

}  // namespace

void readMonthAndProfile(ReportContext& c) {
  WorkingValues& v = c.values;
  readMonthFigures(c);
  // Needs ii_zs from the counts and id_gzr from the read above: 220 orders over 22 days give 10,
  // and 0 days give 0.
  v.id_rtc = guardedQuotient(v.ii_zs, v.id_gzr);

  readProfile(c, QStringLiteral("nywjd"), v.ii_ywjd);
  readProfile(c, mechanicalStaffSql(), v.id_jdry);
  readProfile(c, bodyPaintStaffSql(), v.id_bjry);
  v.id_jdry = nullToZero(v.id_jdry);
  v.id_scxry = v.id_jdry + v.id_bjry;
  // id_scxry keeps its fraction for the ratio per effective worker, while ii_zrs is whole: 3.5 + 2
  // gives 5.5 and a head count of 6.
  v.ii_zrs = productiveWorkersHeadCount(v.id_scxry);
  readProfile(c, QStringLiteral("njdgw"), v.ii_jdgw);
  readProfile(c, QStringLiteral("nbjgw"), v.ii_bjgw);
  // A missing count must not void the other: 8 and NULL make 8 stations.
  v.ii_jdgw = nullToZero(v.ii_jdgw);
  v.ii_bjgw = nullToZero(v.ii_bjgw);
  v.ii_gw = v.ii_jdgw + v.ii_bjgw;
}

void addHoursYearToDate(ReportContext& c) {
  WorkingValues& v = c.values;
  // The year-to-date fields first receive the previous month's totals and are overwritten below.
  const bool previousHoursFound =
      readPreviousMonth(c, QStringLiteral("nscxgsc1, nscxgsg1, nscxgsi1, ngssrc1, ngssrg1, ngssri1, nnncb1"),
                        {v.id_c1, v.id_g1, v.id_i1, v.id_gssrc1, v.id_gssrg1, v.id_gssri1, v.id_mbcb1});
  // A month value of 0 yields the previous total alone, or 0 without a record. This must precede
  // the new totals, which replace id_c1, id_g1 and id_i1: 300 before and 120 now leave previousC1
  // at 300 and id_c1 at 420.
  v.previousC1 = yearToDate(0, v.id_c1, previousHoursFound);
  v.previousG1 = yearToDate(0, v.id_g1, previousHoursFound);
  v.previousI1 = yearToDate(0, v.id_i1, previousHoursFound);
  v.id_c1 = v.id_c + v.previousC1;
  v.id_g1 = v.id_g + v.previousG1;
  v.id_i1 = v.id_i + v.previousI1;
  v.id_gssrc1 = yearToDate(v.id_gssrc, v.id_gssrc1, previousHoursFound);
  v.id_gssrg1 = yearToDate(v.id_gssrg, v.id_gssrg1, previousHoursFound);
  v.id_gssri1 = yearToDate(v.id_gssri, v.id_gssri1, previousHoursFound);
}

void combinePartsFigures(WorkingValues& v) {
  // Cleared before any sum, so that a category without rows counts as 0 in the revenue, profits
  // and turnover.
  for (Decimal* d :
       {&v.id_bjby, &v.id_ybbj, &v.id_bjbj, &v.id_spbj, &v.id_bjcgcb, &v.id_wxbj, &v.id_wxcgcb, &v.id_bjlse})
    *d = nullToZero(*d);
  // Comes before the repair profit and the turnover, which both read id_wxbj.
  v.id_wxbj = v.id_bjby + v.id_ybbj + v.id_bjbj + v.id_spbj;
  v.id_bjlslr = v.id_bjlse - v.id_bjcgcb;
  v.id_wxbjlr = v.id_wxbj - v.id_wxcgcb;
  // Retail 20 less cost 15 and repair 30 less cost 22 give 5 + 8 = 13; costs above revenue make it
  // negative.
  v.id_bjlr = v.id_bjlslr + v.id_wxbjlr;
  v.id_yyye = v.id_gssrc + v.id_gssrg + v.id_gssri + v.id_bjlse + v.id_wxbj + v.id_qtsr;
}

void finishPartsFigures(ReportContext& c) {
  WorkingValues& v = c.values;
  v.id_bjkcje = nullToZero(v.id_bjkcje);
  v.id_kcpz = nullToZero(v.id_kcpz);
  v.id_dhcs = nullToZero(v.id_dhcs);
  const bool previousPartsFound = readPreviousMonth(c, QStringLiteral("nbjxssr1, nbjwxsr1, nbjxscb1, nbjwxcb1"),
                                                    {v.ld_bjxssr1, v.ld_bjwxsr1, v.ld_bjxscb1, v.ld_bjwxcb1});
  // Relies on combinePartsFigures() having set the month's revenue and costs: 30 this month on a
  // stored 200 gives 230.
  v.id_bjxssr1 = yearToDate(v.id_bjlse, v.ld_bjxssr1, previousPartsFound);
  v.id_bjwxsr1 = yearToDate(v.id_wxbj, v.ld_bjwxsr1, previousPartsFound);
  v.id_bjxscb1 = yearToDate(v.id_bjcgcb, v.ld_bjxscb1, previousPartsFound);
  v.id_bjwxcb1 = yearToDate(v.id_wxcgcb, v.ld_bjwxcb1, previousPartsFound);
}

}  // namespace xl
