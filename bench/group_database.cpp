// Builds a dealer group's demo database for the batch benchmark, with the
// stations' sizes given one by one (demo-data's --stations draws them), and
// runs ANALYZE on it so that the planner has statistics.
//
//   xl314_bench_group URI YEAR MONTH CODE:ORDERS:TYPE...
//
// Each station's rows come from the seed of its code's number, so a station
// built alone holds the rows it holds beside the others (only the order
// numbers differ: each station's follow those of the stations before it).

#include "demo/demo_data.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStringList>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList arguments = app.arguments();
  if (arguments.size() < 5) {
    std::fprintf(stderr, "usage: xl314_bench_group URI YEAR MONTH CODE:ORDERS:TYPE...\n");
    return 2;
  }
  std::vector<xl::DemoDataOptions> stations;
  for (const QString& spec : arguments.mid(4)) {
    const QStringList parts = spec.split(u':');
    bool codeRead = false, ordersRead = false, typeRead = false;
    xl::DemoDataOptions station;
    station.station = parts.value(0);
    station.seed = parts.value(0).toUInt(&codeRead);
    station.orders = parts.value(1).toInt(&ordersRead);
    station.reportType = parts.value(2).toInt(&typeRead);
    station.year = arguments[2].toInt();
    station.month = arguments[3].toInt();
    if (parts.size() != 3 || !codeRead || !ordersRead || !typeRead) {
      std::fprintf(stderr, "not CODE:ORDERS:TYPE with a numeric code: %s\n", qPrintable(spec));
      return 2;
    }
    stations.push_back(station);
  }

  const xl::Result<std::unique_ptr<xl::SqlConnection>> db = xl::SqlConnection::open(arguments[1]);
  if (!db) {
    std::fprintf(stderr, "cannot open the database: %s\n", qPrintable(db.message()));
    return 1;
  }
  QElapsedTimer timer;
  timer.start();
  // The demo's writer gives the planner the tables' statistics as well.
  if (const xl::Status built = xl::createDemoDatabase(**db, stations); !built) {
    std::fprintf(stderr, "cannot build the group: %s\n", qPrintable(built.message()));
    return 1;
  }
  std::fprintf(stderr, "built %zu stations in %.1f s\n", stations.size(), timer.elapsed() / 1000.0);
  return 0;
}
