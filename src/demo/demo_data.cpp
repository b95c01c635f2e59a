/*
 * Builds the demo database: checks the options, makes sure that none of the report's tables exist,
 * then creates the schema and fills it station by station. Each station gets its own context,
 * which its writers fill and read in a fixed order. Two things carry over from one station to the
 * next: the set of model codes already written and the next free repair order serial. Schema and
 * rows are committed together, and the statistics are gathered afterwards.
 */
#include "demo/demo_data.h"

#include "demo/demo_context.h"
#include "model/report_tables.h"
#include "model/schema.h"
#include "model/source_tables.h"
#include "platform/transaction_guard.h"
#include "platform/visible_text.h"

#include <QRegularExpression>

namespace xl {

namespace {

// The first of the report's tables (or its view) that the database holds.
QString firstExistingTable(SqlConnection& db) {
  QStringList names{stationProfileTable().name, monthlyRecordTable().name, modelListTable().name};
  for (const TableDefinition& t : sourceTables()) names << t.name;
  names << QStringLiteral("v_xl314");
  for (const QString& name : names) {
    // The condition is never true, so no row comes back even from a filled table. Only the status
    // tells whether the name exists, and an empty table counts as existing.
    db.selectRow(QStringLiteral("SELECT 1 FROM %1 WHERE 1 = 0").arg(name));
    if (db.sqlStatus() != SqlConnection::kError) return name;
  }
  return QString();
}

Status checkOptions(const DemoDataOptions& options) {
  static const QRegularExpression station(QRegularExpression::anchoredPattern(u"[0-9A-Za-z]{1,2}"));
  if (!station.match(options.station).hasMatch())
    return Failure{QStringLiteral("服务站代码无效：\"%1\"").arg(visibleText(options.station))};
  if (options.orders < 0) return Failure{QStringLiteral("维修单数量无效：%1").arg(options.orders)};
  if (options.reportType != 0 && options.reportType != 1)
    return Failure{QStringLiteral("月报类型无效：%1 (应为 0 或 1)").arg(options.reportType)};
  // Year and month are given together or both left at 0, which means today's month: 2024 with
  // month 0 is refused. The period start below relies on this to be a real date.
  if ((options.year == 0) != (options.month == 0) || options.year < 0 || options.year > 9999 || options.month < 0 ||
      options.month > 12)
    return Failure{QStringLiteral("月报期间无效：%1 年 %2 月").arg(options.year).arg(options.month)};
  if (options.historyYears < 0 || options.historyYears > 100)
    return Failure{QStringLiteral("历史年数无效：%1 (应为 0 到 100)").arg(options.historyYears)};
  return {};
}

}  // namespace

Status createDemoDatabase(SqlConnection& db, const DemoDataOptions& options) {
  return createDemoDatabase(db, std::vector<DemoDataOptions>{options});
}

Status createDemoDatabase(SqlConnection& db, const std::vector<DemoDataOptions>& stations) {
  auto refuse = [](const QString& message) { return Failure{message}; };
  Q_ASSERT(!stations.empty());
  // Every station is checked before the database is touched, so a bad option in the last one costs
  // no work.
  for (const DemoDataOptions& options : stations)
    if (Status valid = checkOptions(options); !valid) return valid;
  // Done before begin(), as the probe expects statements to fail, and those should not fall inside
  // the transaction.
  if (const QString existing = firstExistingTable(db); !existing.isEmpty())
    return refuse(QStringLiteral("数据库 %1 不是空的 (已有表 %2)，演示数据只写入空数据库").arg(db.target(), existing));

  // Tables and rows go in one transaction: a failure leaves the database
  // as empty as it was.
  if (!db.begin()) return refuse(db.lastError());
  // Each early return from here to commit() leaves it to this guard to undo the tables and rows.
  TransactionGuard transaction(db);
  if (Status created = createSchema(db, stations.front().columns); !created) return created;
  const QDate today = QDate::currentDate();
  // Declared outside the loop because every context points to this one set: a model shared by two
  // stations is known as written when the second one comes.
  QSet<QString> modelsWritten;
  int firstSerial = 1;
  for (const DemoDataOptions& options : stations) {
    const QDate periodStart =
        options.year ? QDate(options.year, options.month, 1) : QDate(today.year(), today.month(), 1);
    demo::Context context(db, options, periodStart, options.today.isValid() ? options.today : today);
    context.modelsWritten = &modelsWritten;
    context.firstSerial = firstSerial;
    // Reserves a block of serials per station: with 500 orders each, the first starts at 1 and the
    // second at 501.
    firstSerial += options.orders;
    // The order matters: writeStation fills the profile, models and labour rates, and writeParts
    // the catalogue, in the context that the later writers receive. The first failure ends the
    // whole run.
    for (Status (*write)(demo::Context&) : {demo::writeStation, demo::writeParts, demo::writeMonthlyRecords,
                                            demo::writeSalesOrders, demo::writeRepairOrders})
      if (Status written = write(context); !written) return written;
  }
  if (Status committed = transaction.commit(); !committed) return committed;
  // The planner's statistics of the tables made, as a database in use has
  // them after its maintenance.
  for (const TableDefinition* table : schemaTables())
    if (db.execute(QStringLiteral("ANALYZE ") + table->name) < 0) return refuse(db.lastError());
  return {};
}

}  // namespace xl
