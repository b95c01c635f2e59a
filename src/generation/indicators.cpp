/*
 * Derives all sums and ratios from one set of working values, with no database access and no
 * change to its input. The sums come first, since later quotients take them as dividends.
 */
#include "generation/indicators.h"

#include "generation/page_writes.h"

namespace xl {

Indicators indicatorsOf(const WorkingValues& v) {
  Indicators i;
  i.labourIncome = v.id_gssrc + v.id_gssrg + v.id_gssri;
  i.labourIncomeYear = v.id_gssrc1 + v.id_gssrg1 + v.id_gssri1;
  i.partsIncome = v.id_bjlse + v.id_wxbj;
  i.productiveHours = v.id_c + v.id_g + v.id_i;
  i.mrjd = guardedQuotient(v.id_rtc, v.ii_ywjd);
  i.rtc = v.id_rtc;
  i.rtcr = guardedQuotient(v.id_rtc, v.id_scxry);
  i.rtcgw = guardedQuotient(v.id_rtc, v.ii_gw);
  i.rwxsj = guardedQuotient(i.productiveHours, v.ii_zs);
  // Income over hour rate gives hours sold: 9000 + 1000 at a rate of 100 is 100 hours, and over 80
  // worked that is 1.25.
  i.ldxl = guardedQuotient((v.id_gssrc + v.id_gssri) / v.ii_gsde, v.id_c + v.id_i);
  i.ldgxl = guardedQuotient(v.id_gssrg / v.ii_spgsde, v.id_g);
  i.mgr = guardedQuotient(i.labourIncome, v.ii_zrs);
  i.mgr1 = guardedQuotient(i.partsIncome, v.ii_zrs);
  i.mgw = guardedQuotient(i.labourIncome, v.ii_gw);
  i.mgw1 = guardedQuotient(i.partsIncome, v.ii_gw);
  i.mcl = guardedQuotient(i.labourIncome, v.ii_zs);
  i.mcl1 = guardedQuotient(i.partsIncome, v.ii_zs);
  i.lr2 = v.id_qtsr + v.id_bjlr;
  i.lr2l = v.id_yyye;
  return i;
}

}  // namespace xl
