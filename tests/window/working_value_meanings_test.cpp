#include "model/schema.h"
#include "model/source_tables.h"
#include "window/working_values.h"

#include <gtest/gtest.h>
#include <QRegularExpression>
#include <QSet>
#include <QString>

namespace xl {
namespace {

// Every working value says what it holds, on one line that a cell of the
// data dictionary's table can hold.
TEST(WorkingValueMeanings, EveryValueSaysWhatItHolds) {
  for (const WorkingValues::Field& field : WorkingValues::fields()) {
    const QString meaning = QString::fromUtf8(field.meaning);
    EXPECT_FALSE(meaning.trimmed().isEmpty()) << field.name;
    EXPECT_FALSE(meaning.contains(u'|') || meaning.contains(u'\n')) << field.name;
  }
}

// A column's description that names a working value ("read into ii_bs",
// "from id_c") names one that exists.
TEST(WorkingValueMeanings, EveryWorkingValueThatAColumnNamesExists) {
  QSet<QString> names;
  for (const WorkingValues::Field& field : WorkingValues::fields()) names.insert(QString::fromLatin1(field.name));
  static const QRegularExpression workingValue(QStringLiteral("\\b(?:ii|id|is|ld)_[a-z0-9]+"));
  std::vector<const TableDefinition*> tables = schemaTables();
  tables.push_back(&stockedPartsView());
  int named = 0;
  for (const TableDefinition* table : tables)
    for (const TableColumn& c : table->columns)
      for (const QRegularExpressionMatch& match : workingValue.globalMatch(c.description)) {
        ++named;
        EXPECT_TRUE(names.contains(match.captured())) << c.name.toStdString() << ": " << match.captured().toStdString();
      }
  EXPECT_GT(named, 0);
}

}  // namespace
}  // namespace xl
