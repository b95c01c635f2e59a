#include "maintenance/page_recalculation.h"

#include "generation/indicators.h"
#include "generation/page_writes.h"
#include "window/report_window.h"

namespace xl {

namespace {

constexpr int kWorkStationForm = 2;
constexpr int kHoursForm = 4;

// The six entry fields of page 5 and the working value each one sets.
struct HoursEntry {
  const char* column;
  Decimal WorkingValues::*value;
};
constexpr HoursEntry kHoursEntries[] = {{"nscxcby", &WorkingValues::id_bygs}, {"nscxcyb", &WorkingValues::id_ybgs},
                                        {"nscxcbj", &WorkingValues::id_bjgs}, {"nscxgsg", &WorkingValues::id_g},
                                        {"nqtbmcl", &WorkingValues::id_nxgs}, {"npdi", &WorkingValues::id_pdigs}};

// The year-to-date hours are the month's hours plus the previous month's
// year-to-date hours. The efficiencies follow the report's ratio rule: 0
// without hours, and an empty field when the hours are there but the
// labour-hour rate is 0 or NULL (a division by 0 is NULL), as the page
// filling shows them.
void recalculateHours(ReportWindow& window, int row, const QString& column) {
  WorkingValues& v = window.values();
  PageForm& dw_4 = window.dw_4();
  for (const HoursEntry& entry : kHoursEntries)
    if (column == QLatin1String(entry.column)) v.*entry.value = dw_4.itemDecimal(row, column);
  v.id_c = v.id_bygs + v.id_ybgs + v.id_bjgs;
  v.id_i = v.id_nxgs + v.id_pdigs;
  v.id_c1 = v.id_c + v.previousC1;
  v.id_g1 = v.id_g + v.previousG1;
  v.id_i1 = v.id_i + v.previousI1;

  const Indicators i = indicatorsOf(v);
  writeRow1(dw_4, {{"ldxl", i.ldxl}, {"ldgxl", i.ldgxl}});
  writeRow1(window.dw_3(), {{"rwxsj", i.rwxsj}});
  writeRow1(window.dw_6(), {{"zgs", i.productiveHours}});
  writeRow1(dw_4, {{"nscxgsc", v.id_c},
                   {"nscxgsg", v.id_g},
                   {"nscxgsi", v.id_i},
                   {"nscxgsc1", v.id_c1},
                   {"nscxgsg1", v.id_g1},
                   {"nscxgsi1", v.id_i1}});
}

// The typed count as a whole number: the empty text and other text give 0.
void updateWorkStations(ReportWindow& window, const QString& column, const QString& text) {
  WorkingValues& v = window.values();
  if (column == u"njdgw")
    v.ii_jdgw = integerOfText(text);
  else if (column == u"nbjgw")
    v.ii_bjgw = integerOfText(text);
  else
    return;
  v.ii_gw = v.ii_jdgw + v.ii_bjgw;
}

}  // namespace

void itemChangedCommand(ReportWindow& window, int form, int row, const QString& column, const QString& text) {
  if (form == kHoursForm)
    recalculateHours(window, row, column);
  else if (form == kWorkStationForm)
    updateWorkStations(window, column, text);
}

}  // namespace xl
