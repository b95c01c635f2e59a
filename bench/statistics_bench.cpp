// Generation of a monthly report (wf_get11) against one plain scan of the
// same station's repair orders and work items, for demo stations of
// 10 000, 100 000 and 1 000 000 repair orders.
//
// Environment:
//   XL314_BENCH_DIR    folder of the SQLite stations, kept between runs
//                      (default /tmp/xl314-bench)
//   XL314_BENCH_PG     postgresql:// URI; each station lives in its own schema
//                      bench_N there, kept between runs. Without it only
//                      SQLite runs.
//   XL314_BENCH_SIZES  comma-separated order counts (default 10000,100000,1000000)

#include "generation/statistics.h"
#include "model/demo_data.h"
#include "model/schema.h"
#include "window/station_parameters.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace xl {
namespace {

constexpr int kYear = 2003;
constexpr int kMonth = 5;

HostValues benchHost() { return defaultHostValues(QDate(kYear, kMonth, 15)); }

// Opens the station of `orders` repair orders, building it on first use.
SqlConnection* station(Dialect dialect, int orders) {
  static std::map<std::pair<Dialect, int>, std::unique_ptr<SqlConnection>> stations;
  auto& slot = stations[{dialect, orders}];
  if (slot) return slot.get();

  QString error;
  std::unique_ptr<SqlConnection> db;
  if (dialect == Dialect::Sqlite) {
    const QString folder = qEnvironmentVariable("XL314_BENCH_DIR", QStringLiteral("/tmp/xl314-bench"));
    QDir().mkpath(folder);
    db = SqlConnection::open(QDir(folder).filePath(QStringLiteral("station-%1.sqlite").arg(orders)), &error);
  } else {
    db = SqlConnection::open(qEnvironmentVariable("XL314_BENCH_PG"), &error);
    if (db) {
      const QString schema = QStringLiteral("bench_%1").arg(orders);
      db->execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
      db->execute(QStringLiteral("SET search_path TO %1").arg(schema));
    }
  }
  if (!db) {
    std::fprintf(stderr, "cannot open the station: %s\n", qPrintable(error));
    std::exit(1);
  }
  QString missing;
  if (!hasSchema(*db, &missing)) {
    DemoDataOptions options;
    options.orders = orders;
    options.year = kYear;
    options.month = kMonth;
    QElapsedTimer timer;
    timer.start();
    if (!createDemoDatabase(*db, options, &error)) {
      std::fprintf(stderr, "cannot build the station: %s\n", qPrintable(error));
      std::exit(1);
    }
    std::fprintf(stderr, "built the station of %d orders on %s in %.1f s\n", orders,
                 dialect == Dialect::Sqlite ? "SQLite" : "PostgreSQL", timer.elapsed() / 1000.0);
  }
  // Fresh statistics for the planners.
  db->execute(QStringLiteral("ANALYZE"));
  slot = std::move(db);
  return slot.get();
}

// One plain scan of the station's orders and of its orders' items: a count
// and a sum of one column each.
void plainScan(SqlConnection& db, const QString& stationCode) {
  auto orders = db.selectRow(QStringLiteral("SELECT count(*), sum(nhj) FROM dxl013 WHERE cgsh = ?"), {stationCode});
  auto items = db.selectRow(
      QStringLiteral("SELECT count(*), sum(i.nyxsj) FROM dxl013 o JOIN dxl014 i ON i.nsxh = o.nsxh WHERE o.cgsh = ?"),
      {stationCode});
  benchmark::DoNotOptimize(orders);
  benchmark::DoNotOptimize(items);
}

// Each iteration times one plain scan and one generation, right after each
// other, so that their ratio holds however busy the machine is. The
// benchmark's time is the generation's; the counters give the scan's time
// and the ratio of the two.
void generationAgainstScan(benchmark::State& state, Dialect dialect, int orders) {
  using Clock = std::chrono::steady_clock;
  SqlConnection& db = *station(dialect, orders);
  const HostValues host = benchHost();
  WorkingValues values;
  ReportContext context{host, db, values};
  readStationParameters(context);
  values.is_dqn = host.gs_dqn;
  values.is_dqy = host.gs_dqy;
  values.ii_fs = 1;
  std::chrono::duration<double> scanTime{0}, generationTime{0};
  for (auto _ : state) {
    const auto start = Clock::now();
    plainScan(db, host.gs_yhssgsh);
    const auto scanned = Clock::now();
    wf_get11(context);
    const auto generated = Clock::now();
    scanTime += scanned - start;
    generationTime += generated - scanned;
    state.SetIterationTime(std::chrono::duration<double>(generated - scanned).count());
  }
  state.counters["scan_ms"] = benchmark::Counter(scanTime.count() * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = generationTime.count() / scanTime.count();
  state.counters["ii_zs"] = static_cast<double>(values.ii_zs.optional().value_or(-1));
}

}  // namespace
}  // namespace xl

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QList<int> sizes{10000, 100000, 1000000};
  if (qEnvironmentVariableIsSet("XL314_BENCH_SIZES")) {
    sizes.clear();
    for (const QString& s : qEnvironmentVariable("XL314_BENCH_SIZES").split(u',', Qt::SkipEmptyParts))
      sizes << s.trimmed().toInt();
  }
  std::vector<std::pair<xl::Dialect, const char*>> dialects{{xl::Dialect::Sqlite, "sqlite"}};
  if (qEnvironmentVariableIsSet("XL314_BENCH_PG")) dialects.push_back({xl::Dialect::Postgres, "postgres"});
  for (const auto& [dialect, dialectName] : dialects) {
    for (int orders : sizes) {
      const std::string name =
          QStringLiteral("wf_get11/%1/%2").arg(QString::fromLatin1(dialectName)).arg(orders).toStdString();
      benchmark::RegisterBenchmark(name.c_str(), xl::generationAgainstScan, dialect, orders)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
