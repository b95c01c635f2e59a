#pragma once

#include "forms/page_form.h"
#include "forms/page_form_definition.h"
#include "support/database_test.h"
#include "support/report_rows.h"

#include <QString>
#include <utility>
#include <vector>

namespace xl::testing {

// A page form on the report's tables, created empty. The forms of the
// monthly record read the record of the station "01" for May 2024.
class PageFormTest : public DatabaseTest {
protected:
  inline static const std::vector<Value> kRecordKey{"01", "2024", "05"};

  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
  }

  // Stores that record with the given figures; the others are NULL.
  void insertRecord(Columns figures) { testing::insertRecord(db(), "2024", "05", std::move(figures)); }

  // Shows `definition` in `form` with the row of `key`, which must exist.
  void load(PageForm& form, const PageFormDefinition& definition, const std::vector<Value>& key = kRecordKey) {
    form.setDefinition(definition);
    form.setConnection(&db());
    ASSERT_EQ(form.retrieve(key), 1) << db().lastError().toStdString();
  }

  // Saves the form's changes in a transaction of their own.
  void save(PageForm& form) {
    ASSERT_TRUE(db().begin());
    ASSERT_EQ(form.update(), 1) << db().lastError().toStdString();
    ASSERT_TRUE(db().commit());
  }

  // Expects each field of the first row to show its text.
  void checkShown(const PageForm& form, const std::vector<std::pair<QString, QString>>& shown) {
    for (const auto& [name, text] : shown) EXPECT_EQ(form.displayText(1, name), text) << name.toStdString();
  }
};

}  // namespace xl::testing
