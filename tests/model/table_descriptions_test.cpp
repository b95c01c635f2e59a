#include "model/schema.h"
#include "model/source_tables.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

// A description says something, on one line that a cell of the data
// dictionary's tables can hold.
bool isOneCell(const QString& description) {
  return !description.trimmed().isEmpty() && !description.contains(u'|') && !description.contains(u'\n');
}

TEST(TableDescriptions, EveryTableViewAndColumnSaysWhatItHolds) {
  std::vector<const TableDefinition*> tables = schemaTables();
  tables.push_back(&stockedPartsView());
  for (const TableDefinition* table : tables) {
    EXPECT_TRUE(isOneCell(table->description)) << table->name.toStdString();
    for (const TableColumn& c : table->columns)
      EXPECT_TRUE(isOneCell(c.description)) << table->name.toStdString() << '.' << c.name.toStdString();
  }
}

}  // namespace
}  // namespace xl
