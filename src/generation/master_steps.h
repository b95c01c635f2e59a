#pragma once

#include "window/report_context.h"

namespace xl {

// The steps of the generation master that read the monthly records and the
// station profile and combine the statistics' figures. They read no
// operational table, so every way of computing the statistics shares them.

// The month's hand-kept figures from its record, the vehicles per working
// day id_rtc (after the counts), and the staff and work stations from the
// profile.
void readMonthAndProfile(ReportContext& context);
// The year to date of the hours and of the labour income (after both are
// computed), from the previous month's record; the previous month's hours
// stay apart for the entries on page 5.
void addHoursYearToDate(ReportContext& context);
// The parts figures taken as 0 when NULL, the repair parts revenue id_wxbj,
// the parts profits and the month's turnover id_yyye.
void combinePartsFigures(WorkingValues& values);
// The stock figures taken as 0 when NULL, and the year to date of the parts
// revenue and cost from the previous month's record.
void finishPartsFigures(ReportContext& context);

}  // namespace xl
