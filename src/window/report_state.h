#pragma once

#include "window/report_window.h"

#include <QString>

namespace xl {

// What the pages of the report window hold, by the fill flag ii_fs and
// whether the pages hold changes that no save has stored.
enum class ReportContents {
  Nothing,           // 10: no report loaded yet
  Stored,            // 0: the stored report of the period
  GeneratedUnsaved,  // 1: figures generated afresh, or corrected, and not yet saved
  GeneratedSaved,    // 1: figures generated afresh and saved since
};

ReportContents reportContents(const ReportWindow& window);

// The name of the station's report type ii_bs as the station profile shows it.
QString reportTypeName(ReportWindow& window);

// One line naming the station, the period shown, the report type and what
// the pages hold: "服务站 01　2026年11月　月报类型 Kestra　已存月报".
QString reportStateLine(ReportWindow& window);

}  // namespace xl
