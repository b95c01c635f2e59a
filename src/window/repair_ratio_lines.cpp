/*
 * Appends four label and field pairs on consecutive rows from firstRow; the fields get no entry
 * position, and the caller has to declare their columns on the builder itself.
 */
#include "window/repair_ratio_lines.h"

namespace xl {

using namespace Qt::StringLiterals;

void addRepairRatioLines(FormDefinitionBuilder& builder, int firstRow, int labelColumn, int fieldColumn) {
  const std::pair<QString, QString> lines[] = {
      {u"11 日维修台次"_s, u"rtc"_s},
      {u"12 维修台次/人.次"_s, u"rtcr"_s},
      {u"13 维修台次/工位.天"_s, u"rtcgw"_s},
      {u"14 每台车每次维修时间"_s, u"rwxsj"_s},
  };
  int row = firstRow;
  for (const auto& [text, field] : lines) {
    builder.label(row, labelColumn, text);
    builder.field(row, fieldColumn, field);
    ++row;
  }
}

}  // namespace xl
