#pragma once

#include <QString>

namespace xl {

class ReportWindow;

// The reaction of the page forms to a typed change, after the form has taken
// the value. Page 5 (dw_4): the changed hours part becomes its working value,
// then the month's hours C and I, their year-to-date hours, the labour
// efficiencies ldxl and ldgxl, page 4's rwxsj and page 7's zgs are computed
// anew. Page 3 (dw_2): a work-station count updates ii_jdgw or ii_bjgw and
// ii_gw. Every other change has no effect beyond the form's own computed
// fields.
void itemChangedCommand(ReportWindow& window, int form, int row, const QString& column, const QString& text);

}  // namespace xl
