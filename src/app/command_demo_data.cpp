/*
 * Turns the command's options into DemoDataOptions and hands them to openDemoDatabase, then
 * reports what was written. The station, year and month come from the resolved host values, the
 * other settings from checked options. Without --stations one set of options describes one
 * station; with it, that set becomes the template from which groupStations derives a set per
 * station. Bad option values are refused before the database is opened, so a usage error leaves it
 * untouched.
 */
#include "app/command_demo_data.h"

#include "app/command_run.h"
#include "app/demo_database.h"
#include "app/whole_number_option.h"
#include "host/command_line.h"
#include "platform/visible_text.h"

#include <QCommandLineParser>
#include <QDate>

namespace xl {

namespace {

// A dealer group's stations 01…N beside each other: sizes from a third to
// five thirds of `base`'s orders, the report types alternating, every
// fourth with an untitled model group, every sixth with records that lack
// the profile copy, each drawn from its own seed.
std::vector<DemoDataOptions> groupStations(const DemoDataOptions& base, int count) {
  std::vector<DemoDataOptions> group;
  for (int i = 0; i < count; ++i) {
    DemoDataOptions station = base;
    // Counting from one and padding to two digits gives 01 for i = 0 and 12 for i = 11.
    station.station = QStringLiteral("%1").arg(i + 1, 2, 10, QChar(u'0'));
    // The product comes before the division, so little is lost to rounding: 100 orders give 33,
    // 66, 100, 133 and 166 for the first five stations, and then the sizes repeat. At the accepted
    // maximum of 100000000 the product is at most 500000000, which still fits an int.
    station.orders = base.orders * (i % 5 + 1) / 3;
    station.reportType = i % 2;
    // Stations 04, 08, 12 and so on get the untitled group; when the template asks for it, they
    // all do.
    station.hiddenGroup = base.hiddenGroup || i % 4 == 3;
    // Stations 05, 11, 17 and so on go without the copy; a template that has it switched off keeps
    // it off everywhere.
    station.profileCopy = base.profileCopy && i % 6 != 4;
    // The sum is unsigned, so the largest seed wraps round to 0 at the second station instead of
    // overflowing.
    station.seed = base.seed + static_cast<unsigned>(i);
    group.push_back(station);
  }
  return group;
}

}  // namespace

int runDemoData(const QStringList& arguments) {
  CommandRun run(arguments, QStringLiteral("创建月报所需的表，并写入一个演示服务站的数据"));
  QCommandLineParser& parser = run.parser();
  // Taken from the struct's own default, so that the help text and the value used when --orders is
  // absent cannot drift apart.
  const QString defaultOrders = QString::number(DemoDataOptions().orders);
  const QCommandLineOption orders(QStringLiteral("orders"), QStringLiteral("维修单数量 (默认 %1)").arg(defaultOrders),
                                  QStringLiteral("N"), defaultOrders);
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("随机种子，相同种子得到相同数据 (默认 1)"),
                                QStringLiteral("S"), QStringLiteral("1"));
  const QCommandLineOption type(QStringLiteral("type"), QStringLiteral("月报类型 lbs：0 或 1 (默认 0)"),
                                QStringLiteral("0|1"), QStringLiteral("0"));
  const QCommandLineOption hiddenGroup(QStringLiteral("hidden-group"),
                                       QStringLiteral("留一个有车型但没有名称的车型组 (第 5 组)，月报中不显示其标题"));
  const QCommandLineOption historyYears(
      QStringLiteral("history-years"), QStringLiteral("单据日期均匀分布在当前月份及其前 N 年 (默认 0：大多在当前月份)"),
      QStringLiteral("N"), QStringLiteral("0"));
  const QCommandLineOption requiredColumns(
      QStringLiteral("required-columns-only"),
      QStringLiteral("只建月报读写的列，不建演示结构另加的列 (如项目号、备件编号、仓库)，如同不加列的经销商数据库"));
  const QCommandLineOption stations(
      QStringLiteral("stations"),
      QStringLiteral("写入 N 个服务站 (代码 01…N)，规模和月报类型各不相同，--orders 为平均维修单数，--type 不起作用"),
      QStringLiteral("N"));
  parser.addOptions({orders, seed, type, hiddenGroup, historyYears, requiredColumns, stations});

  if (const std::optional<int> ended = run.parse()) return *ended;
  // The check is for the option itself, before the host values are resolved, so a database named
  // elsewhere doesn't stand in for it.
  if (!parser.isSet(QStringLiteral("db"))) return run.refuse(QStringLiteral("须用 --db 指定要创建的数据库"));

  const Result<HostValues> host = resolveHostValues(hostOptionsFrom(parser), QDate::currentDate());
  if (!host) return run.refuse(host.message());
  DemoDataOptions options;
  options.station = host->gs_yhssgsh;
  options.year = host->gs_dqn.toInt();
  options.month = host->gs_dqy.toInt();
  // Zero orders are accepted; the upper bound also keeps the multiplication in groupStations
  // within an int.
  const auto orderCount = wholeNumberOption(parser.value(orders), 0, 100000000);
  if (!orderCount)
    return run.refuse(QStringLiteral("--orders 的值无效：\"%1\"").arg(visibleText(parser.value(orders))));
  // The bound is the largest 32-bit unsigned number, so the cast to unsigned below keeps the
  // value.
  const auto seedValue = wholeNumberOption(parser.value(seed), 0, 4294967295LL);
  if (!seedValue) return run.refuse(QStringLiteral("--seed 的值无效：\"%1\"").arg(visibleText(parser.value(seed))));
  const auto reportType = wholeNumberOption(parser.value(type), 0, 1);
  if (!reportType)
    return run.refuse(QStringLiteral("--type 的值无效：\"%1\" (应为 0 或 1)").arg(visibleText(parser.value(type))));
  const auto years = wholeNumberOption(parser.value(historyYears), 0, 100);
  if (!years)
    return run.refuse(QStringLiteral("--history-years 的值无效：\"%1\" (应为 0 到 100)")
                          .arg(visibleText(parser.value(historyYears))));
  // The casts from here on lose nothing, because each number has passed its range check above.
  options.orders = static_cast<int>(*orderCount);
  options.seed = static_cast<unsigned>(*seedValue);
  options.reportType = static_cast<int>(*reportType);
  options.hiddenGroup = parser.isSet(hiddenGroup);
  options.historyYears = static_cast<int>(*years);
  options.columns = parser.isSet(requiredColumns) ? SchemaColumns::Required : SchemaColumns::All;

  // From here `options` is only a template: groupStations replaces the station code and the report
  // type, and scales the orders.
  if (parser.isSet(stations)) {
    // Up to 99 the padded station codes all have two digits.
    const auto count = wholeNumberOption(parser.value(stations), 1, 99);
    if (!count)
      return run.refuse(
          QStringLiteral("--stations 的值无效：\"%1\" (应为 1 到 99)").arg(visibleText(parser.value(stations))));
    const std::vector<DemoDataOptions> group = groupStations(options, static_cast<int>(*count));
    const Result<DemoDatabase> demo = openDemoDatabase(host->database, group);
    if (!demo) return run.fail(demo.message());
    const std::unique_ptr<SqlConnection>& db = demo->sqlca;
    // Each line reports the values derived for that station, so its orders and seed can differ
    // from those given on the command line.
    for (const DemoDataOptions& station : group)
      run.out() << QStringLiteral("演示数据已写入 %1：服务站 %2，%3年%4月，月报类型 %5，%6 张维修单，种子 %7")
                       .arg(db->target(), station.station, host->gs_dqn, host->gs_dqy)
                       .arg(station.reportType)
                       .arg(station.orders)
                       .arg(station.seed)
                << '\n';
    return 0;
  }
  const Result<DemoDatabase> demo = openDemoDatabase(host->database, options, false);
  if (!demo) return run.fail(demo.message());
  const std::unique_ptr<SqlConnection>& db = demo->sqlca;
  run.out() << QStringLiteral("演示数据已写入 %1：服务站 %2，%3年%4月，月报类型 %5，%6 张维修单，种子 %7")
                   .arg(db->target(), options.station, host->gs_dqn, host->gs_dqy)
                   .arg(options.reportType)
                   .arg(options.orders)
                   .arg(options.seed)
            << '\n';
  return 0;
}

}  // namespace xl
