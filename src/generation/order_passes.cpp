#include "generation/order_passes.h"

#include "generation/parts_rows.h"
#include "generation/repair_order_rows.h"
#include "generation/statistic_conditions.h"
#include "model/filters.h"
#include "model/number_check.h"
#include "model/station_rows.h"

namespace xl {

namespace {

// On PostgreSQL, while it lives, the statements on `db` join by nested
// loops only (hash and merge joins off, in the read's transaction: either
// would read the whole inner table), then by what the settings were
// before. Where `wanted` is false it changes nothing.
class NestedLoopsOnly {
public:
  NestedLoopsOnly(SqlConnection& db, bool wanted) : db_(db), wanted_(wanted) {
    if (!wanted) return;
    const auto before =
        db_.selectRow(QStringLiteral("SELECT current_setting('enable_hashjoin'), current_setting('enable_mergejoin')"));
    if (!before) return;
    before_ = {before->at(0).toString(), before->at(1).toString()};
    set_ = set(QStringLiteral("off"), QStringLiteral("off"));
  }
  ~NestedLoopsOnly() {
    if (set_) set(before_.first, before_.second);
  }
  NestedLoopsOnly(const NestedLoopsOnly&) = delete;
  NestedLoopsOnly& operator=(const NestedLoopsOnly&) = delete;

  // False when the settings could not be made (recorded on the connection).
  bool made() const { return !wanted_ || set_; }

private:
  bool set(const QString& hashJoins, const QString& mergeJoins) {
    return db_
        .selectRow(
            QStringLiteral("SELECT set_config('enable_hashjoin', ?, true), set_config('enable_mergejoin', ?, true)"),
            {hashJoins, mergeJoins})
        .has_value();
  }

  SqlConnection& db_;
  const bool wanted_;
  bool set_ = false;
  std::pair<QString, QString> before_;
};

// Orders that a statistic over settled or status-1 orders takes.
SqlFragment settledOrStatusOne(const ReportContext& context) {
  return settledOrder(context) || statusOneRule(QStringLiteral("o"));
}

// The station's settled or status-1 orders by shape. With model groups
// SQLite reads the orders alone, the model number a key of their shape, and
// joins only the shapes' first rows to their models: searching the models
// for every order costs it more than the rest of the shape. PostgreSQL
// hash-joins the ten or so models and groups by their group, whose fewer
// groups its planner keeps in a hash table (by model number it expects
// twice as many and sorts the orders instead, on disk). SQLite reads the
// orders in two parts of their rowids at the same time where the read has
// workers: the pass costs more than any other. On SQLite each order keeps
// its class by its number for the rows attributed to it (orderItemsPass(),
// issueLinesPass()).
//
// On SQLite a station alone in its file is read in a scan of the orders
// (NOT INDEXED), one beside other stations through the station index: the
// plans that the planner chooses with statistics, which a dealer's file may
// lack (without them it takes the index for a station alone too). The two
// parts divide the rowids of the station's orders and scan their ranges:
// without statistics SQLite would read the station's whole index for each.
AggregatePass ordersPass(const ReportContext& context, bool modelGroups, bool sharedOrders) {
  const SqlFragment rule = settledOrStatusOne(context);
  if (context.sqlca.dialect() == Dialect::Postgres)
    return modelGroups
               ? AggregatePass(OwnRows(stationOrders(context, listedModelJoin(), rule), orderShapeByModelGroup()))
               : AggregatePass(OwnRows(stationOrders(context, {}, rule), orderShape()));
  const QString scan = QStringLiteral("NOT INDEXED");
  const QString reach = sharedOrders ? QString() : scan;
  const SqlFragment orders = stationOrders(context, reach, rule);
  RowShape shape =
      modelGroups ? orderShapeByModel(stationOrders(context, reach + u' ' + listedModelJoin(), rule)) : orderShape();
  // Alone the bounds of the table's rowids, which SQLite finds at once;
  // beside other stations those of the station's orders, from the station
  // index (a min() or max() alone would walk the table from either end).
  shape.rowidBounds = sharedOrders
                          ? SqlFragment("SELECT min(rowid), max(rowid) FROM dxl013 WHERE ") +
                                stationIs(QStringLiteral("cgsh"), context.host.gs_yhssgsh)
                          : SqlFragment("SELECT (SELECT min(rowid) FROM dxl013), (SELECT max(rowid) FROM dxl013)");
  shape.rowsBetween = [&context, rule, scan](long long first, long long last) {
    return stationOrders(context, scan, rule && SqlFragment("o.rowid BETWEEN ? AND ?", {Value(first), Value(last)}));
  };
  return AggregatePass(OwnRows(orders, std::move(shape)).keepingClassesBy(SqlFragment("o.nsxh")));
}

// The work items of the orders of `orders`. SQLite reads the items without
// the orders, each item in its order's class, which the pass over the
// orders leaves behind: its nested-loop join would search the orders for
// every item and evaluate the orders' conditions again per item. PostgreSQL
// hash-joins the orders on the server instead, which costs less than
// sending the items to the program, and sorts the joined items by shape.
// Beside other stations SQLite reads only the items of the station's
// orders, by their order numbers.
AggregatePass orderItemsPass(const ReportContext& context, AggregatePass& orders, bool sharedOrders) {
  if (context.sqlca.dialect() == Dialect::Sqlite)
    return AggregatePass(
        AttributedRows{ownedRows(context.sqlca, sharedOrders, QStringLiteral("dxl014"), QStringLiteral("i"),
                                 QStringLiteral("nsxh"), stationOrderNumbers(context))
                           .rows,
                       SqlFragment("i.nsxh"), orders});
  return AggregatePass(OwnRows(stationOrders(context, itemsJoin(), settledOrStatusOne(context)), workItemShape()));
}

// The issue lines of the settled orders. SQLite reads the issue documents
// once, each left its settled order's class by its number, and then the
// lines alone, each in its document's class: joining the lines to their
// documents searches the lines' key for every document and the lines' table
// for every line. Beside other stations it reads only the documents of the
// station's orders and their lines, by their numbers.
AggregatePass issueLinesPass(const ReportContext& context, AggregatePass& orders, bool sharedOrders) {
  if (context.sqlca.dialect() == Dialect::Sqlite) {
    OwnerLink documents = issueDocumentsLink();
    const OwnedRows ownDocuments = ownedRows(context.sqlca, sharedOrders, QStringLiteral("dbj028"), QStringLiteral("d"),
                                             QStringLiteral("nsxh"), stationOrderNumbers(context));
    documents.rows = ownDocuments.rows;
    const OwnedRows lines =
        ownedRows(context.sqlca, ownDocuments.byOwners, QStringLiteral("dbj029"), QStringLiteral("l"),
                  QStringLiteral("crcdh"), SqlFragment("SELECT d.crcdh ") + ownDocuments.rows);
    return AggregatePass(
        LinkedRows{lines.rows, SqlFragment("l.crcdh"), orders, settledOrder(context), std::move(documents)});
  }
  return AggregatePass(stationOrders(context, issueLinesJoin(), settledOrder(context)));
}

}  // namespace

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups)
    : OrderPasses(context, modelGroups,
                  holdsOtherStations(context.sqlca, QStringLiteral("dxl013"), context.host.gs_yhssgsh)) {}

OrderPasses::OrderPasses(const ReportContext& context, bool modelGroups, bool sharedOrders)
    : orders_(ordersPass(context, modelGroups, sharedOrders)),
      orderItems_(orderItemsPass(context, orders_, sharedOrders)),
      internalItems_(internalOrderItems(context, modelGroups ? listedModelJoin() : QString())),
      issueLines_(issueLinesPass(context, orders_, sharedOrders)),
      itemsByOrder_(context.sqlca.dialect() == Dialect::Postgres && sharedOrders &&
                    hasIndexLeadingWith(context.sqlca, QStringLiteral("dxl014"), QStringLiteral("nsxh"))) {
  // Each pass tests the number columns of the table it reads in every row
  // it reads, also those that only its conditions read: a condition
  // compares a text (SQLite) or NaN (PostgreSQL) without failing.
  const Dialect dialect = context.sqlca.dialect();
  orders_.checkNumbers(numberChecks(dialect, QStringLiteral("dxl013"), QStringLiteral("o")));
  orderItems_.checkNumbers(numberChecks(dialect, QStringLiteral("dxl014"), QStringLiteral("i")));
  internalItems_.checkNumbers(numberChecks(dialect, QStringLiteral("dxl014"), QStringLiteral("i")));
  issueLines_.checkNumbers(numberChecks(dialect, QStringLiteral("dbj029"), QStringLiteral("l")));
}

bool OrderPasses::run(SqlConnection& db, const std::vector<ReadWorkers::Task>& alongside) {
  if (db.dialect() == Dialect::Postgres) {
    // The server joins the items and the issue lines to the orders itself:
    // all read at the same time, four statements at most, each of which the
    // server reads with parallel workers of its own. Beside other stations
    // the items are sought by their orders' numbers: a hash join would read
    // every station's items.
    ReadWorkers::runTogether(db, {
                                     [&](SqlConnection& on) {
                                       ordersRead_ = orders_.run(on);
                                       internalItemsRead_ = internalItems_.run(on);
                                     },
                                     [&](SqlConnection& on) {
                                       const NestedLoopsOnly byOrder(on, itemsByOrder_);
                                       orderItemsRead_ = byOrder.made() && orderItems_.run(on);
                                     },
                                     [&](SqlConnection& on) { issueLinesRead_ = issueLines_.run(on); },
                                     [&](SqlConnection& on) {
                                       for (const ReadWorkers::Task& task : alongside) task(on);
                                     },
                                 });
    return ordersRead_ && orderItemsRead_ && internalItemsRead_ && issueLinesRead_;
  }
  std::vector<ReadWorkers::Task> first{[&](SqlConnection& on) { ordersRead_ = orders_.run(on); }};
  first.insert(first.end(), alongside.begin(), alongside.end());
  ReadWorkers::runTogether(db, first);
  // The orders' rows are read only with the orders' classes, which the
  // passes only read. Each pass adds to figures of its own.
  ReadWorkers::runTogether(db, {
                                   [&](SqlConnection& on) { orderItemsRead_ = ordersRead_ && orderItems_.run(on); },
                                   [&](SqlConnection& on) { internalItemsRead_ = internalItems_.run(on); },
                                   [&](SqlConnection& on) { issueLinesRead_ = ordersRead_ && issueLines_.run(on); },
                               });
  orders_.releaseRowClasses();
  return ordersRead_ && orderItemsRead_ && internalItemsRead_ && issueLinesRead_;
}

AggregatePass& OrderPasses::pass(FigureTable table) {
  switch (table) {
    case FigureTable::Orders:
      return orders_;
    case FigureTable::OrderItems:
      return orderItems_;
    case FigureTable::InternalItems:
      return internalItems_;
    case FigureTable::IssueLines:
      return issueLines_;
    default:
      break;
  }
  Q_UNREACHABLE();
}

bool OrderPasses::read(FigureTable table) const {
  switch (table) {
    case FigureTable::Orders:
      return ordersRead_;
    case FigureTable::OrderItems:
      return orderItemsRead_;
    case FigureTable::InternalItems:
      return internalItemsRead_;
    case FigureTable::IssueLines:
      return issueLinesRead_;
    default:
      break;
  }
  Q_UNREACHABLE();
}

}  // namespace xl
