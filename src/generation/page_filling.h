#pragma once

namespace xl {

class ReportWindow;

// The page filling: reloads the page forms of pages 2 to 8 for the station
// and the report period is_dqn / is_dqy, chooses the form object of page 4 by
// the report type ii_bs and lays it out. When ii_fs is 1 (a generation has
// just computed the working values) it then writes the fresh figures and
// their ratios into the forms; otherwise the forms show the stored record.
void wf_get1_8(ReportWindow& window);

// The indicators of a stored report: reads the record of the period, derives
// the working values the ratios need and writes the ratios (display fields)
// into the forms of pages 2, 3, 4, 5, 7 and 8.
void wf_cx(ReportWindow& window);

// Page 4: connects and loads dw_3 (an empty row when the period has none)
// and, after a generation, writes the counts and the four repair ratios.
void wf_page4(ReportWindow& window);

// Page 4 in the per-model layout: titles the blocks of the station's named
// model groups, hides the others, and after a generation writes the counts
// of each group.
void wf_page4q(ReportWindow& window);

}  // namespace xl
