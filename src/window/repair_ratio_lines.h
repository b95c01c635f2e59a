#pragma once

#include "window/form_definition_builder.h"

namespace xl {

// The four daily ratio lines that close both repair-count forms, one under
// the other from `firstRow`: "11 日维修台次" rtc, "12 维修台次/人.次" rtcr,
// "13 维修台次/工位.天" rtcgw, "14 每台车每次维修时间" rwxsj.
void addRepairRatioLines(FormDefinitionBuilder& builder, int firstRow, int labelColumn, int fieldColumn);

}  // namespace xl
