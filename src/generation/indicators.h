#pragma once

#include "platform/decimal.h"
#include "window/working_values.h"

namespace xl {

// The report's ratios and sums of the working values, computed in one place
// for the page filling after a generation and for the indicators of a stored
// report. A ratio is the whole number 0 when its divisor is 0; a NULL
// divisor is not 0, so its quotient is NULL. The divisions by the hour rates
// in the labour efficiencies are not guarded: a rate of 0 gives NULL.
struct Indicators {
  Decimal labourIncome;      // L: labour income C + G + I of the month
  Decimal labourIncomeYear;  // the same, year to date
  Decimal partsIncome;       // P: parts retail revenue + repair parts revenue
  Decimal productiveHours;   // H: productive hours C + G + I
  Decimal mrjd;              // vehicles per working day per service advisor
  Decimal rtc, rtcr, rtcgw, rwxsj;
  Decimal ldxl, ldgxl;  // labour efficiency C and I, and G
  Decimal mgr, mgr1, mgw, mgw1, mcl, mcl1;
  Decimal lr2, lr2l;
};

Indicators indicatorsOf(const WorkingValues& v);

}  // namespace xl
