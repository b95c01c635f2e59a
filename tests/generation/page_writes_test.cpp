/*
 * Checks writes of named values into the first row of a one-column page form, from the rounding on
 * a plain write to the two ways a write can find no place. A missing row drops the value, a
 * missing column ends the program.
 */
#include "generation/page_writes.h"

#include <gtest/gtest.h>

namespace xl {
namespace {

PageFormDefinition oneColumnForm() {
  PageFormDefinition definition;
  definition.name = QStringLiteral("d_written");
  definition.sourceTable = QStringLiteral("t_written");
  FormColumn column;
  column.name = QStringLiteral("nvalue");
  column.scale = 1;
  definition.columns.push_back(column);
  return definition;
}

TEST(PageWrites, WriteIntoAnExistingColumnIsHeldAtItsScale) {
  const PageFormDefinition definition = oneColumnForm();
  PageForm form;
  form.setDefinition(definition);
  form.insertRow();
  writeRow1(form, {{"nvalue", Decimal::fromText(u"2.34")}});
  EXPECT_EQ(form.item(1, QStringLiteral("nvalue")).toDecimal().toString(), QStringLiteral("2.3"));
}

TEST(PageWrites, FormWithoutARowTakesNothingQuietly) {
  const PageFormDefinition definition = oneColumnForm();
  PageForm form;
  form.setDefinition(definition);
  // The column exists but no row does, so the write returns and must not insert one.
  writeField(form, QStringLiteral("nvalue"), Decimal(1));
  EXPECT_EQ(form.rowCount(), 0);
}

TEST(PageWritesDeathTest, WriteIntoAColumnTheFormLacksEndsTheProgram) {
  const PageFormDefinition definition = oneColumnForm();
  PageForm form;
  form.setDefinition(definition);
  // Dies although the form has no row: the column is looked for even where a valid write would be
  // dropped.
  EXPECT_DEATH(writeField(form, QStringLiteral("nvalu"), Decimal(1)), "nvalu.*d_written");
  form.insertRow();
  EXPECT_DEATH(writeRow1(form, {{"nmissing", Decimal(1)}}), "nmissing");
}

}  // namespace
}  // namespace xl
