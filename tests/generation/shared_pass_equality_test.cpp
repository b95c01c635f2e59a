#include "demo/demo_data.h"
#include "generation/statistics.h"
#include "model/source_tables.h"
#include "statistics_fixture.h"
#include "support/reference_statistics.h"
#include "support/result_assertions.h"
#include "window/report_read.h"
#include "window/station_parameters.h"
#include "window/working_values_json.h"

#include <QStringList>
#include <algorithm>
#include <optional>
#include <random>

namespace xl::testing {
namespace {

// The generation reads each table once and takes every figure from classes
// of rows; the reference reads one statement per statistic. Every working
// value of the one must equal the other's, on stations built to meet every
// rule's edge: each order type, a short and a missing order number, every
// status, settled-by-finance flag and invoice form, dates at the period
// end's first and last second and the next day's first, dates years back,
// models of every group, unlisted and missing, NULL in every summed column,
// work items of no order, sales orders and issue documents of every
// settlement form, and line tables inserted in shuffled order; beside rows
// of another station, and with the tables' indexes beyond their keys and
// without them.
// One generation's working values from `start`, one "name": value line each.
// With `workers`, in a read that has them, as the program generates (the
// passes then read at the same time, on SQLite the orders in parts).
QStringList generated(void (*generation)(ReportContext&), HostValues& host, SqlConnection& db,
                      const WorkingValues& start, int workers = 0) {
  WorkingValues values = start;
  ReportContext context{host, db, values};
  {
    std::optional<ReportRead> read;
    if (workers > 0) {
      read.emplace(db, workers);
      EXPECT_TRUE(db.readWorkers());
    }
    generation(context);
  }
  return QString::fromUtf8(workingValuesJson(values)).split(u'\n');
}

void expectSameAsReference(HostValues& host, SqlConnection& db, const WorkingValues& start,
                           const std::string& variant) {
  const QStringList reference = generated(reference::wf_get11, host, db, start);
  const QStringList shared = generated(wf_get11, host, db, start);
  const QStringList together = generated(wf_get11, host, db, start, kGenerationReadWorkers);
  ASSERT_EQ(shared.size(), reference.size());
  ASSERT_EQ(together.size(), reference.size());
  for (qsizetype i = 0; i < reference.size(); ++i) {
    EXPECT_EQ(shared[i], reference[i]) << variant;
    EXPECT_EQ(together[i], reference[i]) << variant << ", passes at the same time";
  }
}

class SharedPassEquality : public StatisticsTest {
protected:
  void buildEdgeStation();
  // Drops the indexes that the tables have beyond their keys, as a dealer's
  // database may lack them: on SQLite the generation then reads every row
  // of the orders' and the sales orders' tables and of the lines, where it
  // would otherwise read the station's alone.
  void dropIndexes() {
    for (const TableDefinition& table : sourceTables())
      for (const TableIndex& index : table.indexes)
        ASSERT_GE(db().execute(QStringLiteral("DROP INDEX %1").arg(index.name)), 0) << db().lastError().toStdString();
  }
};

template <typename T>
const T& pick(std::mt19937& random, const std::vector<T>& choices) {
  return choices[std::uniform_int_distribution<size_t>(0, choices.size() - 1)(random)];
}

void SharedPassEquality::buildEdgeStation() {
  std::mt19937 random(314);
  const std::vector<Value> dates{"2003-05-31 00:00:00",
                                 "2003-05-31 23:59:59",
                                 "2003-06-01 00:00:00",
                                 "2003-05-01 00:00:00",
                                 "2001-12-31 23:59:59",
                                 "2003-07-15 12:00:00",
                                 Value()};
  const std::vector<Value> amounts{Value(), "0", "12.34", "-5.5", "1000.01", "0.07"};
  const std::vector<Value> flags{Value(), 0, 1};
  const std::vector<QString> types{"0-", "1-", "2-", "3-", "4-", "5-", "6-", "7-", "8-", "9-", "5", ""};
  const std::vector<QString> statuses{"1", "2", "3", "4"};
  const std::vector<Value> invoices{Value(), "", "  ", "F001"};
  const std::vector<Value> models{"M1", "M2", "M3", "M4", "M5", "M6", "M7", "MX", "M9", Value()};
  const std::vector<Value> natures{"1", "2", "3", Value()};

  // Groups '1' to '6', a seventh code and a model without a group; orders also
  // name a model that is not listed (M9).
  for (int m = 1; m <= 7; ++m)
    row("dxl002", {{"ccxh", QStringLiteral("M%1").arg(m)}, {"cybcx", m == 7 ? Value() : Value(QString::number(m))}});
  row("dxl002", {{"ccxh", "MX"}, {"cybcx", "7"}});

  ASSERT_TRUE(db().begin());
  std::vector<WorkItem> items;
  for (long long n = 1; n <= 1500; ++n) {
    RepairOrder o;
    o.nsxh = n;
    o.cwtdh = pick(random, types) + QString::number(n);
    if (n % 37 == 0) o.cwtdh = QString();
    o.cxlzt = pick(random, statuses);
    o.djsrq = pick(random, dates);
    o.lflbs = pick(random, flags);
    o.nhj = pick(random, amounts);
    o.cfph = pick(random, invoices);
    o.lsb = pick(random, flags);
    o.lsp = pick(random, flags);
    for (Value* amount : {&o.nyhhgsf, &o.nbgf, &o.nsgf, &o.ngfse, &o.nspgf, &o.nsplf, &o.ndgsj, &o.nse, &o.nclse})
      *amount = pick(random, amounts);
    o.ccxh = pick(random, models);
    if (n % 50 == 0) o.cgsh = QStringLiteral("02");
    order(o);
    const int itemCount = std::uniform_int_distribution<int>(0, 3)(random);
    for (int k = 1; k <= itemCount; ++k)
      items.push_back({n, k, pick(random, dates), pick(random, natures), pick(random, amounts)});
  }
  std::shuffle(items.begin(), items.end(), random);
  for (const WorkItem& i : items) item(i);
  // Items of no order: an order number that no order has and, where the key
  // may be so (SQLite), none and a text.
  for (int k = 1; k <= 3; ++k) item({1501, k, dates[0], pick(random, natures), "7.5"});
  if (db().dialect() == Dialect::Sqlite)
    for (const Value& key : {Value(), Value("x1")})
      row("dxl014", {{"nsxh", key}, {"nxh", 1}, {"dpgrq", dates[0]}, {"cxz", "1"}, {"nyxsj", "3"}});

  // Parts sales orders with their lines, and issue documents serving repair
  // orders and sales orders with theirs; the lines in shuffled order.
  std::vector<std::pair<QString, Columns>> lines;
  for (int n = 1; n <= 300; ++n) {
    const QString number = QStringLiteral("S%1").arg(n);
    sale({.cxsdh = number,
          .nje = pick(random, amounts),
          .nse = pick(random, amounts),
          .lflbs = pick(random, flags),
          .cjsfs = pick(random, std::vector<Value>{"1", "2", "3", Value()}),
          .cfph = pick(random, invoices),
          .dfkrq = pick(random, dates),
          .cgsh = n % 40 == 0 ? QStringLiteral("02") : QStringLiteral("01")});
    for (int k = 1; k <= n % 3; ++k)
      lines.push_back(
          {"dbj034",
           {{"cxsdh", number}, {"nxh", k}, {"nxssl", pick(random, amounts)}, {"ncbdj", pick(random, amounts)}}});
  }
  for (int n = 1; n <= 600; ++n) {
    const QString document = QStringLiteral("D%1").arg(n);
    row("dbj028", {{"cgsh", n % 45 == 0 ? "02" : "01"},
                   {"crcdh", document},
                   {"nsxh", n % 5 == 0 ? Value() : Value(static_cast<long long>(n * 7 % 1500 + 1))},
                   {"cdydh", n % 2 == 0 ? Value(QStringLiteral("S%1").arg(n % 330 + 1)) : Value()}});
    for (int k = 1; k <= n % 4; ++k)
      lines.push_back(
          {"dbj029",
           {{"crcdh", document}, {"nxh", k}, {"ncbdj", pick(random, amounts)}, {"nrcsl", pick(random, amounts)}}});
  }
  // A document of an order number that no order has.
  row("dbj028", {{"cgsh", "01"}, {"crcdh", "D0"}, {"nsxh", 1501}});
  lines.push_back({"dbj029", {{"crcdh", "D0"}, {"nxh", 1}, {"ncbdj", "2.5"}, {"nrcsl", "4"}}});
  std::shuffle(lines.begin(), lines.end(), random);
  for (const auto& [table, columns] : lines) row(table, columns);
  ASSERT_TRUE(db().commit());
}

TEST_P(SharedPassEquality, EveryWorkingValueEqualsTheReferenceOnEdgeRows) {
  buildEdgeStation();
  if (HasFatalFailure()) return;
  const std::vector<std::optional<bool>> financeFlags{false, true, std::nullopt};
  const std::vector<Int> reportTypes{Int(0), Int(1), Int()};
  const std::vector<Int> hoursMethods{Int(0), Int(1), Int()};
  for (const bool indexes : {true, false}) {
    if (!indexes) dropIndexes();
    if (HasFatalFailure()) return;
    for (const std::optional<bool>& finance : financeFlags) {
      host.gb_cwaz = finance;
      for (const Int& reportType : reportTypes) {
        for (const Int& hoursMethod : hoursMethods) {
          for (int taxFlags = 0; taxFlags < 4; ++taxFlags) {
            WorkingValues start = values;
            start.ii_bs = reportType;
            start.ii_jsff = hoursMethod;
            start.ii_xc = taxFlags & 1;
            start.ii_xj = taxFlags >> 1;
            expectSameAsReference(host, db(), start,
                                  QStringLiteral("finance %1, report type %2, hours %3, tax flags %4%5")
                                      .arg(finance ? QString::number(*finance) : QStringLiteral("NULL"),
                                           reportType.toString(), hoursMethod.toString())
                                      .arg(taxFlags)
                                      .arg(indexes ? QString() : QStringLiteral(", without the indexes"))
                                      .toStdString());
          }
        }
      }
    }
  }
}

XL314_DATABASE_TEST_SUITE(SharedPassEquality);

// The demo station, with two years of history.
class DemoStationEquality : public DatabaseTest {};

TEST_P(DemoStationEquality, EveryWorkingValueEqualsTheReference) {
  DemoDataOptions options;
  options.orders = 1500;
  options.year = 2003;
  options.month = 5;
  options.historyYears = 2;
  ASSERT_TRUE(succeeded(createDemoDatabase(db(), options)));
  HostValues host = defaultHostValues(QDate(2003, 5, 15));
  WorkingValues values;
  ReportContext context{host, db(), values};
  readStationParameters(context);
  values.is_dqn = host.gs_dqn;
  values.is_dqy = host.gs_dqy;
  for (const bool finance : {false, true}) {
    host.gb_cwaz = finance;
    for (int reportType : {0, 1}) {
      WorkingValues start = values;
      start.ii_bs = reportType;
      expectSameAsReference(host, db(), start,
                            "finance " + std::to_string(finance) + ", report type " + std::to_string(reportType));
    }
  }
}

XL314_DATABASE_TEST_SUITE(DemoStationEquality);

}  // namespace
}  // namespace xl::testing
