#include "support/database_test.h"

#include "model/schema.h"
#include "support/result_assertions.h"

// The module's tables, in a library of their own above the model layer, so
// that the platform's database tests need not link it.
namespace xl::testing {

void DatabaseTest::createTables() { ASSERT_TRUE(succeeded(createSchema(*connection_))); }

}  // namespace xl::testing
