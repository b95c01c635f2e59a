#include "support/database_test.h"

#include "model/schema.h"

// The module's tables, in a library of their own above the model layer, so
// that the platform's database tests need not link it.
namespace xl::testing {

void DatabaseTest::createTables() {
  QString error;
  ASSERT_TRUE(createSchema(*connection_, &error)) << error.toStdString();
}

}  // namespace xl::testing
