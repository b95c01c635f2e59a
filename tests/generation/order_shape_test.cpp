#include "demo/demo_data.h"
#include "generation/statistic_conditions.h"
#include "support/database_test.h"
#include "support/result_assertions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlError>
#include <QSqlQuery>

namespace xl::testing {
namespace {

// The schema's statistics must match the expressions that the report
// groups the orders by, or PostgreSQL's planner ignores them and expects
// about one group per order (and sorts every order in one process).
class OrderShapeOnPostgres : public DatabaseTest {};

TEST_P(OrderShapeOnPostgres, ThePlannerExpectsAboutAsManyGroupsAsThereAreShapes) {
  DemoDataOptions options;
  options.orders = 3000;
  ASSERT_TRUE(succeeded(createDemoDatabase(db(), options)));
  ASSERT_GE(db().execute(QStringLiteral("ANALYZE dxl013")), 0) << db().lastError().toStdString();
  const SqlFragment groups =
      SqlFragment("SELECT count(*) FROM dxl013 o GROUP BY ") + joined(orderShape().keys, QStringLiteral(", "));
  const auto shapes = db().selectRow(QStringLiteral("SELECT count(*) FROM (%1) g").arg(groups.text));
  ASSERT_TRUE(shapes) << db().lastError().toStdString();
  // EXPLAIN cannot be prepared: it runs as plain text.
  QSqlQuery plan(db().database());
  ASSERT_TRUE(plan.exec(QStringLiteral("EXPLAIN (FORMAT JSON) ") + groups.text) && plan.next())
      << plan.lastError().text().toStdString();
  const long long actual = (*shapes)[0].toLongLong();
  const double expected = QJsonDocument::fromJson(plan.value(0).toString().toUtf8())
                              .array()[0]
                              .toObject()[QStringLiteral("Plan")]
                              .toObject()[QStringLiteral("Plan Rows")]
                              .toDouble();
  ASSERT_LT(actual, options.orders / 10) << "the demo station's orders have few shapes";
  EXPECT_LT(expected, 3.0 * actual) << "planner expects " << expected << " groups of " << actual;
}

INSTANTIATE_TEST_SUITE_P(Databases, OrderShapeOnPostgres, ::testing::Values(Dialect::Postgres), dialectName);

}  // namespace
}  // namespace xl::testing
