#pragma once

#include "platform/decimal.h"
#include "window/working_values.h"

namespace xl {

// The report's ratios and sums of the working values, computed in one place
// for the page filling after a generation and for the indicators of a stored
// report. A ratio is the whole number 0 when its divisor is 0; a NULL
// divisor is not 0, so its quotient is NULL. The divisions by the hour rates
// in the labour efficiencies are not guarded: a rate of 0 gives NULL. Each
// indicator is shown in the page field of its name (display only, never
// stored); the letters L, P and H stand for the first three sums.
struct Indicators {
  Decimal labourIncome;      // L = id_gssrc + id_gssrg + id_gssri: labour income of the month (gssr, pages 7, 8)
  Decimal labourIncomeYear;  // id_gssrc1 + id_gssrg1 + id_gssri1: labour income, year to date (gssr1, page 7)
  Decimal partsIncome;       // P = id_bjlse + id_wxbj: parts retail revenue + repair parts revenue
  Decimal productiveHours;   // H = id_c + id_g + id_i: productive hours C + G + I (zgs, page 7)
  Decimal mrjd;              // id_rtc / ii_ywjd: vehicles per working day per service advisor (每日接待能力)
  Decimal rtc;               // id_rtc: repair vehicles per working day (11 日维修台次)
  Decimal rtcr;              // id_rtc / id_scxry: the same per effective productive worker (12 维修台次/人.次)
  Decimal rtcgw;             // id_rtc / ii_gw: the same per work station (13 维修台次/工位.天)
  Decimal rwxsj;             // H / ii_zs: productive hours per repair vehicle (14 每台车每次维修时间)
  // ((id_gssrc + id_gssri) / ii_gsde) / (id_c + id_i): labour efficiency C and I, the hours sold at the hour
  // rate per productive hour worked, a plain ratio; guarded by id_c + id_i only (21.1 劳动效率C,I%).
  Decimal ldxl;
  // (id_gssrg / ii_spgsde) / id_g: the same for warranty work at the warranty hour rate; guarded by id_g only
  // (劳动效率G%).
  Decimal ldgxl;
  Decimal mgr;   // L / ii_zrs: labour income per productive worker (39 每个生产性工人收入)
  Decimal mgr1;  // P / ii_zrs: parts income per productive worker
  Decimal mgw;   // L / ii_gw: labour income per work station (40 每个工位收入)
  Decimal mgw1;  // P / ii_gw: parts income per work station
  Decimal mcl;   // L / ii_zs: labour income per repair vehicle (41 每辆车收入)
  Decimal mcl1;  // P / ii_zs: parts income per repair vehicle
  Decimal lr2;   // id_qtsr + id_bjlr: other income + parts profit, which profit II (35 利润Ⅱ) adds to profit I
  Decimal lr2l;  // id_yyye: turnover of the month, of which profit II's share is taken
};

Indicators indicatorsOf(const WorkingValues& v);

}  // namespace xl
