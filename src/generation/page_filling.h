#pragma once

#include <QString>
#include <cstddef>

namespace xl {

class ReportWindow;
class StoredRows;
struct PageFormDefinition;
struct WorkingValues;

// The page filling: loads the page forms of pages 2 to 8 with the station's
// rows and those of month `month` of `rows`, chooses the form object of page 4
// by the report type ii_bs and lays it out. When ii_fs is 1 (a generation has
// just computed the working values) it then writes the fresh figures and
// their ratios into the forms; otherwise the forms show the stored record.
void wf_get1_8(ReportWindow& window, const StoredRows& rows, size_t month);
// The same with the rows of the report period is_dqn / is_dqy, read first.
void wf_get1_8(ReportWindow& window);

// The indicators of a stored report: takes the record figures of month
// `month` of `rows`, derives the working values the ratios need and writes
// the ratios (display fields) into the forms of pages 2, 3, 4, 5, 7 and 8.
void wf_cx(ReportWindow& window, const StoredRows& rows, size_t month);
// The same with the record of the report period is_dqn / is_dqy, read first.
void wf_cx(ReportWindow& window);

// Page 4: connects and loads dw_3 (an empty row when the month has none)
// and, after a generation, writes the counts and the four repair ratios.
void wf_page4(ReportWindow& window, const StoredRows& rows, size_t month);

// Page 4 in the per-model layout: titles the blocks of the station's named
// model groups, hides the others, and after a generation writes the counts
// of each group.
void wf_page4q(ReportWindow& window, const StoredRows& rows);

// The form object of page 4 for the report type ii_bs.
const PageFormDefinition& page4Definition(const WorkingValues& v);

// The figures of the monthly record that wf_cx takes, as a select list of
// `count` columns for the report type ii_bs.
struct RecordFigureColumns {
  QString columns;
  size_t count = 0;
};
RecordFigureColumns recordFigureColumns(const WorkingValues& v);

}  // namespace xl
