// Generation of a monthly report (wf_get11) against the true floor of the
// same station's data: a count and a sum of one column over the station's
// rows of every table that the generation reads; and beside it the column
// floor, the same passes reading every column that the generation reads,
// and the join floor, the true floor's passes with the joins that attribute
// the lines to their orders. Demo stations of 10 000, 100 000 and 1 000 000
// repair orders, and one of 1 000 000 orders over eight years of history.
//
// Environment:
//   XL314_BENCH_DIR     folder of the SQLite stations, kept between runs
//                       (default /tmp/xl314-bench)
//   XL314_BENCH_PG      postgresql:// URI; each station lives in its own schema
//                       bench_N (bench_N_hY with history) there, kept between
//                       runs. Without it only SQLite runs.
//   XL314_BENCH_SIZES   comma-separated order counts, each optionally with
//                       years of history as N:Y
//                       (default 10000,100000,1000000,1000000:8)

#include "demo/demo_data.h"
#include "generation/statistics.h"
#include "model/report_codes.h"
#include "model/schema.h"
#include "window/report_read.h"
#include "window/station_parameters.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <memory>

namespace xl {
namespace {

constexpr int kYear = 2003;
constexpr int kMonth = 5;

HostValues benchHost() { return defaultHostValues(QDate(kYear, kMonth, 15)); }

// A demo station: its repair orders and the years of history they spread over.
struct StationSize {
  int orders = 0;
  int historyYears = 0;

  QString name() const {
    return historyYears ? QStringLiteral("%1_h%2").arg(orders).arg(historyYears) : QString::number(orders);
  }
  auto operator<=>(const StationSize&) const = default;
};

// The stations opened so far. They are closed before the application
// object goes: a database connection outliving it crashes the driver.
std::map<std::pair<Dialect, StationSize>, std::unique_ptr<SqlConnection>>& openStations() {
  static std::map<std::pair<Dialect, StationSize>, std::unique_ptr<SqlConnection>> stations;
  return stations;
}

// Opens the station of `size`, building it on first use.
SqlConnection* station(Dialect dialect, const StationSize& size) {
  auto& slot = openStations()[{dialect, size}];
  if (slot) return slot.get();

  const QString folder = qEnvironmentVariable("XL314_BENCH_DIR", QStringLiteral("/tmp/xl314-bench"));
  if (dialect == Dialect::Sqlite) QDir().mkpath(folder);
  Result<std::unique_ptr<SqlConnection>> opened = SqlConnection::open(
      dialect == Dialect::Sqlite ? QDir(folder).filePath(QStringLiteral("station-%1.sqlite").arg(size.name()))
                                 : qEnvironmentVariable("XL314_BENCH_PG"));
  if (!opened) {
    std::fprintf(stderr, "cannot open the station: %s\n", qPrintable(opened.message()));
    std::exit(1);
  }
  std::unique_ptr<SqlConnection> db = std::move(*opened);
  if (dialect == Dialect::Postgres) {
    const QString schema = QStringLiteral("bench_%1").arg(size.name());
    db->execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
    db->execute(QStringLiteral("SET search_path TO %1").arg(schema));
  }
  if (!hasSchema(*db)) {
    DemoDataOptions options;
    options.orders = size.orders;
    options.historyYears = size.historyYears;
    options.year = kYear;
    options.month = kMonth;
    QElapsedTimer timer;
    timer.start();
    if (const Status created = createDemoDatabase(*db, options); !created) {
      std::fprintf(stderr, "cannot build the station: %s\n", qPrintable(created.message()));
      std::exit(1);
    }
    std::fprintf(stderr, "built the station %s on %s in %.1f s\n", qPrintable(size.name()),
                 dialect == Dialect::Sqlite ? "SQLite" : "PostgreSQL", timer.elapsed() / 1000.0);
  }
  // Fresh statistics for the planners.
  db->execute(QStringLiteral("ANALYZE"));
  slot = std::move(db);
  return slot.get();
}

// The true floor: a count and a sum of one column over the station's rows of
// every table that the generation reads. The line tables (work items, sales
// lines, issue lines) carry no station code and are read whole: a benchmark
// station is alone in its database.
const std::vector<QString> kTrueFloor{
    QStringLiteral("SELECT count(*), sum(nhj) FROM dxl013 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), sum(nyxsj) FROM dxl014"),
    QStringLiteral("SELECT count(*), sum(nje) FROM dbj033 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), sum(nxssl) FROM dbj034"),
    QStringLiteral("SELECT count(*), sum(nsxh) FROM dbj028 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), sum(nrcsl) FROM dbj029"),
    QStringLiteral("SELECT count(*), sum(nkcsl) FROM dbj030 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), count(dddrq) FROM dbj022 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), sum(nywjd) FROM dxl022 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), sum(ngzr) FROM dxl023 WHERE cgsh = ?"),
    QStringLiteral("SELECT count(*), count(cybcx) FROM dxl002"),
    QStringLiteral("SELECT count(*) FROM v_xl314 WHERE cgsh = ?"),
};

// The join floor: the true floor with each line table reached as the
// generation reaches it, through the orders (and documents) it belongs to.
const std::vector<QString> kJoinFloor = [] {
  std::vector<QString> passes = kTrueFloor;
  passes[1] =
      QStringLiteral("SELECT count(*), sum(i.nyxsj) FROM dxl013 o JOIN dxl014 i ON i.nsxh = o.nsxh WHERE o.cgsh = ?");
  passes[3] =
      QStringLiteral("SELECT count(*), sum(l.nxssl) FROM dbj033 s JOIN dbj034 l ON l.cxsdh = s.cxsdh WHERE s.cgsh = ?");
  passes[5] = QStringLiteral(
      "SELECT count(*), sum(l.nrcsl) FROM dxl013 o JOIN dbj028 d ON d.nsxh = o.nsxh "
      "JOIN dbj029 l ON l.crcdh = d.crcdh WHERE o.cgsh = ?");
  return passes;
}();

// The column floor: the true floor's passes reading every column that the
// generation reads from each table, a sum of each number and a count of each
// text or date, with neither conditions nor joins. A generation has to take
// each of these values out of every row at least once.
const std::vector<QString> kColumnFloor = [] {
  std::vector<QString> passes = kTrueFloor;
  passes[0] = QStringLiteral(
      "SELECT count(*), sum(nsxh), sum(lflbs), count(cxlzt), sum(nhj), count(cfph), count(cwtdh), sum(lsb), "
      "sum(lsp), count(ccxh), sum(nyhhgsf), sum(nbgf), sum(nsgf), sum(ngfse), sum(nspgf), sum(nclse), sum(nsplf), "
      "count(djsrq) FROM dxl013 WHERE cgsh = ?");
  passes[1] = QStringLiteral("SELECT count(*), sum(nsxh), count(cxz), sum(nyxsj), count(dpgrq) FROM dxl014");
  passes[2] = QStringLiteral(
      "SELECT count(*), count(cxsdh), count(cjsfs), count(cfph), count(dfkrq), sum(nje), sum(nse) FROM dbj033 "
      "WHERE cgsh = ?");
  passes[3] = QStringLiteral("SELECT count(*), count(cxsdh), sum(nxssl), sum(ncbdj) FROM dbj034");
  passes[4] = QStringLiteral("SELECT count(*), sum(nsxh), count(crcdh), count(cdydh) FROM dbj028 WHERE cgsh = ?");
  passes[5] = QStringLiteral("SELECT count(*), count(crcdh), sum(ncbdj), sum(nrcsl) FROM dbj029");
  passes[6] = QStringLiteral("SELECT count(*), sum(ndj), sum(nkcsl) FROM dbj030 WHERE cgsh = ?");
  return passes;
}();

// Runs every pass; false with the failed statement's message.
bool runPasses(SqlConnection& db, const std::vector<QString>& passes, const QString& stationCode, QString* error) {
  for (const QString& sql : passes) {
    const auto row = db.selectRow(sql, sql.contains(u'?') ? std::vector<Value>{stationCode} : std::vector<Value>{});
    if (!row) {
      *error = sql + QStringLiteral(": ") + db.lastError();
      return false;
    }
    benchmark::DoNotOptimize(row);
  }
  return true;
}

// A size line of /proc/self/status ("VmRSS", "VmHWM") in kB, -1 when absent.
long long processMemoryKb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  const QByteArray prefix = QByteArray(field) + ':';
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(prefix)) return line.mid(prefix.size()).trimmed().split(' ').value(0).toLongLong();
  return -1;
}

// Resets the process's peak resident size to its current size (Linux's
// clear_refs "5"), so that the peak afterwards is that of what follows.
bool resetPeakMemory() {
  QFile clear(QStringLiteral("/proc/self/clear_refs"));
  return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Each iteration times the true floor, the column floor, the join floor and
// one generation, right after each other, so that their ratios hold however
// busy the machine is. The benchmark's time is the generation's; the
// counters give the floors' times, the generation's ratio to each, the
// processor time of the program's threads during a generation (its passes
// read at the same time on several connections; the floors on one) and the
// peak growth of the resident size during a generation over the size before
// it.
void generationAgainstFloor(benchmark::State& state, Dialect dialect, StationSize size) {
  using Clock = std::chrono::steady_clock;
  SqlConnection& db = *station(dialect, size);
  const HostValues host = benchHost();
  WorkingValues values;
  ReportContext context{host, db, values};
  readStationParameters(context);
  values.is_dqn = host.gs_dqn;
  values.is_dqy = host.gs_dqy;
  values.ii_fs = kFillGenerated;
  std::chrono::duration<double> trueFloorTime{0}, columnFloorTime{0}, joinFloorTime{0}, generationTime{0};
  double generationCpu = 0;  // seconds of the program's threads
  long long residentKb = 0, peakGrowthKb = 0;
  for (auto _ : state) {
    QString error;
    const auto start = Clock::now();
    const bool floorsRead = runPasses(db, kTrueFloor, host.gs_yhssgsh, &error);
    const auto trueFloorDone = Clock::now();
    const bool columnsRead = floorsRead && runPasses(db, kColumnFloor, host.gs_yhssgsh, &error);
    const auto columnFloorDone = Clock::now();
    if (!columnsRead || !runPasses(db, kJoinFloor, host.gs_yhssgsh, &error)) {
      state.SkipWithError(qPrintable(error));
      return;
    }
    const bool peakReset = resetPeakMemory();
    const long long before = processMemoryKb("VmRSS");
    const auto joinFloorDone = Clock::now();
    const std::clock_t cpuBefore = std::clock();
    {
      // In one snapshot and with its failures counted, as the program generates.
      ReportRead read(db, kGenerationReadWorkers);
      wf_get11(context);
      if (const Status outcome = read.outcome(); !outcome) error = outcome.message();
    }
    const auto generated = Clock::now();
    generationCpu += static_cast<double>(std::clock() - cpuBefore) / CLOCKS_PER_SEC;
    if (!error.isEmpty()) {
      state.SkipWithError(qPrintable(error));
      return;
    }
    if (peakReset) peakGrowthKb = std::max(peakGrowthKb, processMemoryKb("VmHWM") - before);
    residentKb = before;
    trueFloorTime += trueFloorDone - start;
    columnFloorTime += columnFloorDone - trueFloorDone;
    joinFloorTime += joinFloorDone - columnFloorDone;
    generationTime += generated - joinFloorDone;
    state.SetIterationTime(std::chrono::duration<double>(generated - joinFloorDone).count());
  }
  state.counters["floor_ms"] = benchmark::Counter(trueFloorTime.count() * 1000, benchmark::Counter::kAvgIterations);
  state.counters["column_ms"] = benchmark::Counter(columnFloorTime.count() * 1000, benchmark::Counter::kAvgIterations);
  state.counters["join_ms"] = benchmark::Counter(joinFloorTime.count() * 1000, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] = benchmark::Counter(generationCpu * 1000, benchmark::Counter::kAvgIterations);
  state.counters["ratio"] = generationTime.count() / trueFloorTime.count();
  state.counters["column_ratio"] = generationTime.count() / columnFloorTime.count();
  state.counters["join_ratio"] = generationTime.count() / joinFloorTime.count();
  state.counters["rss_mb"] = residentKb / 1024.0;
  state.counters["peak_mb"] = peakGrowthKb / 1024.0;
  state.counters["ii_zs"] = static_cast<double>(values.ii_zs.optional().value_or(-1));
}

// "N" or "N:Y" from XL314_BENCH_SIZES.
StationSize sizeOf(const QString& text) {
  const QStringList parts = text.trimmed().split(u':');
  return {parts.value(0).toInt(), parts.value(1).toInt()};
}

}  // namespace
}  // namespace xl

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString sizeList = qEnvironmentVariable("XL314_BENCH_SIZES", QStringLiteral("10000,100000,1000000,1000000:8"));
  std::vector<std::pair<xl::Dialect, const char*>> dialects{{xl::Dialect::Sqlite, "sqlite"}};
  if (qEnvironmentVariableIsSet("XL314_BENCH_PG")) dialects.push_back({xl::Dialect::Postgres, "postgres"});
  for (const auto& [dialect, dialectName] : dialects) {
    for (const QString& text : sizeList.split(u',', Qt::SkipEmptyParts)) {
      const xl::StationSize size = xl::sizeOf(text);
      const std::string name =
          QStringLiteral("wf_get11/%1/%2").arg(QString::fromLatin1(dialectName), size.name()).toStdString();
      benchmark::RegisterBenchmark(name.c_str(), xl::generationAgainstFloor, dialect, size)
          ->Unit(benchmark::kMillisecond)
          ->UseManualTime();
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  xl::openStations().clear();
  return 0;
}
