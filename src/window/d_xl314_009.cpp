#include "window/d_xl314_009.h"

#include "model/report_tables.h"
#include "window/form_definition_builder.h"

namespace xl {

using namespace Qt::StringLiterals;

namespace {

PageFormDefinition build() {
  auto b = FormDefinitionBuilder::onMonthlyRecord(u"d_xl314_009"_s);
  b.definition().style = PageFormDefinition::Style::Grid;
  int column = 0;
  for (const TableColumn& c : monthlyRecordTable().columns) {
    b.column(c.name, {.format = u"[general]"_s, .updatable = false});
    // The heading is the column name with its first letter in upper case.
    b.heading(0, column, c.name.left(1).toUpper() + c.name.mid(1));
    b.field(1, column, c.name);
    ++column;
  }
  return b.build();
}

}  // namespace

const PageFormDefinition& d_xl314_009() {
  static const PageFormDefinition definition = build();
  return definition;
}

}  // namespace xl
