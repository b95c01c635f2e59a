/*
 * Creates demo stations with createDemoDatabase and checks by SQL what it stored, on the kind of
 * database the test parameter names. Each test starts from mayOptions, which fixes the period, and
 * changes what it is about. The first demo goes into db(); since a database that already holds the
 * tables is refused, a test that needs another demo gets a fresh database from openEmptyDatabase,
 * which TearDown closes and cleans up. The checks look for rows of every kind, for month figures
 * that add up and stay in a plausible range, and for refusals that write nothing.
 */
#include "demo/demo_data.h"

#include "model/filters.h"
#include "model/report_tables.h"
#include "model/schema.h"
#include "model/source_tables.h"
#include "support/database_test.h"
#include "support/result_assertions.h"

#include <QStringList>
#include <QUuid>

namespace xl {
namespace {

// May leaves four earlier months in the year. The tests rely on this when they expect five rows in
// dxl023, four of them before '05', and when they compare with dates written out for that month.
DemoDataOptions mayOptions(unsigned seed = 1) {
  DemoDataOptions options;
  options.seed = seed;
  options.year = 2024;
  options.month = 5;
  return options;
}

// The list holds addresses, not copies, so the definitions must outlive it; sourceTables must
// therefore give a lasting container and not a temporary one.
std::vector<const TableDefinition*> allTables() {
  std::vector<const TableDefinition*> tables{&stationProfileTable(), &monthlyRecordTable(), &modelListTable()};
  for (const TableDefinition& t : sourceTables()) tables.push_back(&t);
  return tables;
}

class DemoData : public testing::DatabaseTest {
protected:
  void TearDown() override {
    // The extra connections close before their schemas are dropped, as one with an open
    // transaction could hold locks that DROP SCHEMA would wait for. The drops run over db(), so
    // the base class's TearDown has to come last.
    for (auto& second : seconds_) second.reset();
    for (const QString& schema : schemas_) db().execute(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    DatabaseTest::TearDown();
  }

  // Another empty database of the same kind: a new SQLite file, or a new
  // schema on the PostgreSQL server; a fatal failure where it cannot be
  // had, `target` then left as it was.
  void openEmptyDatabase(SqlConnection*& target) {
    std::unique_ptr<SqlConnection> connection;
    if (GetParam() == Dialect::Sqlite) {
      // Each success adds one connection to seconds_, so its size gives a new file name every
      // time: 0.sqlite, then 1.sqlite.
      auto opened = SqlConnection::open(dir_.filePath(QStringLiteral("%1.sqlite").arg(seconds_.size())));
      ASSERT_TRUE(opened) << opened.message().toStdString();
      connection = std::move(*opened);
    } else {
      connection = openSecondConnection();
    }
    ASSERT_TRUE(connection);
    if (GetParam() == Dialect::Postgres) {
      // The prefix makes the name start with a letter, and Id128 gives 32 hex digits without
      // braces or hyphens, so the name needs no quotes in the SQL.
      const QString schema = QStringLiteral("t_") + QUuid::createUuid().toString(QUuid::Id128);
      ASSERT_GE(connection->execute(QStringLiteral("CREATE SCHEMA %1").arg(schema)), 0)
          << connection->lastError().toStdString();
      // The name is noted as soon as the schema exists, so that TearDown drops it even if the next
      // statement fails.
      schemas_ << schema;
      // The search path belongs to this connection alone. Table names without a schema now lead to
      // the new, empty schema, while db() keeps its own.
      ASSERT_GE(connection->execute(QStringLiteral("SET search_path TO %1").arg(schema)), 0)
          << connection->lastError().toStdString();
    }
    // The vector owns the connection and the caller gets a plain pointer. That pointer stays good
    // when a later call makes the vector grow, because only the unique_ptr moves and not the
    // connection it points to.
    seconds_.push_back(std::move(connection));
    target = seconds_.back().get();
  }

  // A failed assertion here ends only this helper; the calling test is marked as failed but runs
  // on.
  void create(SqlConnection& target, const DemoDataOptions& options) {
    ASSERT_TRUE(succeeded(createDemoDatabase(target, options)));
  }

  // Every row of every table as text, in a fixed order.
  static QStringList contents(SqlConnection& target) {
    QStringList lines;
    for (const TableDefinition* table : allTables()) {
      QStringList order;
      // Sorting by every column position, "1, 2, 3" for a table of three columns, makes the result
      // independent of the order in which the rows were inserted. Rows that still tie are equal in
      // all columns, so their order does not show.
      for (size_t i = 1; i <= table->columns.size(); ++i) order << QString::number(i);
      const auto rows =
          target.selectRows(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(table->name, order.join(u", ")));
      EXPECT_TRUE(rows) << target.lastError().toStdString();
      for (const auto& row : rows.value_or(std::vector<std::vector<QVariant>>{})) {
        // The table name keeps equal rows of different tables apart, and NULL is spelled out
        // because it would otherwise read like empty text.
        QStringList fields{table->name};
        for (const QVariant& v : row) fields << (v.isNull() ? QStringLiteral("NULL") : v.toString());
        lines << fields.join(u'|');
      }
    }
    return lines;
  }

  long long count(const QString& sql, const std::vector<Value>& params = {}) {
    const auto row = db().selectRow(sql, params);
    EXPECT_TRUE(row) << sql.toStdString() << ": " << db().lastError().toStdString();
    // A failed query gives -1, which satisfies neither a check for more than 0 nor one for exactly
    // 0.
    return row ? row->at(0).toLongLong() : -1;
  }

  // Members are destroyed in reverse order, so the connections in seconds_ go before the folder
  // that holds their SQLite files.
  QTemporaryDir dir_;
  std::vector<std::unique_ptr<SqlConnection>> seconds_;
  QStringList schemas_;
};

TEST_P(DemoData, SameSeedGivesTheSameStationAnotherSeedAnother) {
  create(db(), mayOptions(7));
  SqlConnection* same = nullptr;
  SqlConnection* other = nullptr;
  ASSERT_NO_FATAL_FAILURE(openEmptyDatabase(same));
  ASSERT_NO_FATAL_FAILURE(openEmptyDatabase(other));
  create(*same, mayOptions(7));
  create(*other, mayOptions(8));
  const QStringList first = contents(db());
  // Without a lower bound, two nearly empty databases would also compare as equal.
  EXPECT_GT(first.size(), 1000);
  EXPECT_EQ(first, contents(*same));
  EXPECT_NE(first, contents(*other));
}

TEST_P(DemoData, CoversEveryCaseTheStatisticsTellApart) {
  DemoDataOptions options = mayOptions();
  // A code other than the '01' that the default options give shows that the option reaches the
  // stored rows; the loop near the end looks for rows with any other code.
  options.station = QStringLiteral("07");
  create(db(), options);

  // dateText gives an SQL expression that is compared with text such as 2024/05/31. With year
  // first and zeros filled in, the order of the text is the order of the dates. The prefixes i and
  // s tie two of these expressions to queries that give dxl014 and dbj033 those aliases.
  const QString settled = db().dateText(QStringLiteral("djsrq"));
  const QString dispatched = db().dateText(QStringLiteral("i.dpgrq"));
  const QString paid = db().dateText(QStringLiteral("s.dfkrq"));
  const QString ordered = db().dateText(QStringLiteral("dddrq"));
  const Value end(QStringLiteral("2024/05/31")), start(QStringLiteral("2024/05/01"));
  struct Case {
    const char* what;
    QString sql;
    std::vector<Value> params;
  };
  std::vector<Case> cases;
  // The first two characters of cwtdh tell the order type: for type 3 the parameter is "3-". All
  // nine types must occur in status 1.
  for (int type = 0; type <= 8; ++type)
    cases.push_back({"order type settled in status 1",
                     QStringLiteral("SELECT count(*) FROM dxl013 WHERE substr(cwtdh, 1, 2) = ? AND cxlzt = '1'"),
                     {QStringLiteral("%1-").arg(type)}});
  const QString orders = QStringLiteral("SELECT count(*) FROM dxl013 WHERE ");
  // An invoice number counts as blank when it is NULL or only spaces, and separate cases below ask
  // for each form. The outer brackets matter: without them the NOT put in front would cover only
  // the first half, and the OR would escape the conditions joined by AND.
  const QString blank = QStringLiteral("(cfph IS NULL OR trim(cfph) = '')");
  cases.insert(
      cases.end(),
      {
          {"status 2 with invoice", orders + "cxlzt = '2' AND NOT " + blank, {}},
          {"status 2 without invoice", orders + "cxlzt = '2' AND cfph IS NULL", {}},
          {"status 2 with a blank invoice", orders + "cxlzt = '2' AND trim(cfph) = ''", {}},
          {"settled by finance without invoice", orders + "cxlzt = '2' AND lflbs = 1 AND " + blank, {}},
          {"status 1 not settled by finance", orders + "cxlzt = '1' AND lflbs = 0 AND nhj > 0", {}},
          {"free order", orders + "cxlzt = '1' AND nhj = 0 AND lflbs = 0", {}},
          {"first-service flag on another type", orders + "lsb = 1 AND substr(cwtdh, 1, 2) <> '0-'", {}},
          {"claim flag on another type", orders + "lsp = 1 AND substr(cwtdh, 1, 2) <> '1-'", {}},
          {"labour remainder unknown", orders + "nbgf IS NULL AND cxlzt = '1'", {}},
          {"settled in the period's last day", orders + settled + " = ?", {end}},
          {"settled after the period end", orders + settled + " > ?", {end}},
          {"settled before the period", orders + settled + " < ?", {start}},
          {"internal items dispatched by the period end",
           "SELECT count(*) FROM dxl013 o JOIN dxl014 i ON i.nsxh = o.nsxh WHERE o.cxlzt = '3' AND " + dispatched +
               " <= ?",
           {end}},
          {"internal items dispatched after the period end",
           "SELECT count(*) FROM dxl013 o JOIN dxl014 i ON i.nsxh = o.nsxh WHERE o.cxlzt = '3' AND " + dispatched +
               " > ?",
           {end}},
          {"item nature 0", QStringLiteral("SELECT count(*) FROM dxl014 WHERE cxz = '0'"), {}},
          {"item nature 1 on another type",
           QStringLiteral("SELECT count(*) FROM dxl014 i JOIN dxl013 o ON o.nsxh = i.nsxh "
                          "WHERE i.cxz = '1' AND substr(o.cwtdh, 1, 2) NOT IN ('0-', '1-')"),
           {}},
          {"item nature 2", QStringLiteral("SELECT count(*) FROM dxl014 WHERE cxz = '2'"), {}},
          {"item nature unknown", QStringLiteral("SELECT count(*) FROM dxl014 WHERE cxz IS NULL"), {}},
          {"model without group",
           QStringLiteral("SELECT count(*) FROM dxl013 o JOIN dxl002 m ON m.ccxh = o.ccxh WHERE m.cybcx IS NULL"),
           {}},
          {"model code without model",
           QStringLiteral(
               "SELECT count(*) FROM dxl013 o WHERE NOT EXISTS (SELECT 1 FROM dxl002 m WHERE m.ccxh = o.ccxh)"),
           {}},
          {"parts issued to settled orders",
           QStringLiteral("SELECT count(*) FROM dbj028 d JOIN dxl013 o ON o.nsxh = d.nsxh "
                          "JOIN dbj029 l ON l.crcdh = d.crcdh WHERE o.cxlzt = '1'"),
           {}},
          {"sale paid at once with an issue document",
           QStringLiteral("SELECT count(*) FROM dbj033 s WHERE cjsfs = '1' AND EXISTS "
                          "(SELECT 1 FROM dbj028 d WHERE d.cdydh = s.cxsdh)"),
           {}},
          {"sale on account with invoice",
           QStringLiteral("SELECT count(*) FROM dbj033 WHERE cjsfs = '2' AND trim(cfph) <> ''"),
           {}},
          {"sale on account without invoice",
           QStringLiteral("SELECT count(*) FROM dbj033 WHERE cjsfs = '2' AND cfph IS NULL"),
           {}},
          {"sale without issue document",
           QStringLiteral(
               "SELECT count(*) FROM dbj033 s WHERE NOT EXISTS (SELECT 1 FROM dbj028 d WHERE d.cdydh = s.cxsdh)"),
           {}},
          {"sale with two issue documents",
           QStringLiteral(
               "SELECT count(*) FROM dbj033 s WHERE (SELECT count(*) FROM dbj028 d WHERE d.cdydh = s.cxsdh) > 1"),
           {}},
          {"sale paid after the period end", "SELECT count(*) FROM dbj033 s WHERE " + paid + " > ?", {end}},
          {"sale lines", QStringLiteral("SELECT count(*) FROM dbj034 WHERE nxssl > 0 AND ncbdj > 0"), {}},
          {"purchase order in the period",
           "SELECT count(*) FROM dbj022 WHERE " + ordered + " BETWEEN ? AND ?",
           {start, end}},
          {"purchase order before the period", "SELECT count(*) FROM dbj022 WHERE " + ordered + " < ?", {start}},
          {"purchase order after the period", "SELECT count(*) FROM dbj022 WHERE " + ordered + " > ?", {end}},
          {"stocked part numbers", QStringLiteral("SELECT count(*) FROM v_xl314 WHERE cgsh = '07'"), {}},
      });
  // Each of the groups 1 to 6 needs at least one order in status 1, found through the model code
  // the order and dxl002 share.
  for (int group = 1; group <= 6; ++group)
    cases.push_back({"orders of a model group",
                     QStringLiteral("SELECT count(*) FROM dxl013 o JOIN dxl002 m ON m.ccxh = o.ccxh WHERE m.cybcx = ? "
                                    "AND o.cxlzt = '1'"),
                     {QString::number(group)}});
  // The test asks only that each case occurs, not how often, so a change in the proportions of the
  // demo does not break it.
  for (const Case& c : cases) EXPECT_GT(count(c.sql, c.params), 0) << c.what << ": " << c.sql.toStdString();

  for (const char* table : {"dxl013", "dxl022", "dxl023", "dxl024", "dxl018", "dbj013", "dbj033", "dbj028", "dbj030"})
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE cgsh <> '07'").arg(QString::fromLatin1(table))), 0)
        << table;
  // The option gives the exact number of rows in dxl013, internal orders of status 3 included.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl013")), options.orders);
}

TEST_P(DemoData, StationIsAPlausibleMidSizeWorkshop) {
  create(db(), mayOptions());
  const auto profile = db().selectRow(QStringLiteral(
      "SELECT lbs, njdslgr + nbjslgr + njdbslgr + nbjbslgr + njdxtgr + nbjxtgr, nywjd, njdgw + nbjgw FROM dxl022"));
  ASSERT_TRUE(profile) << db().lastError().toStdString();
  // lbs is 0 with the default options; a demo made with reportType 1 stores 1.
  EXPECT_TRUE(decimalFromSql(profile->at(0)).isZero());
  // The six head counts are added up in SQL, so a NULL in any one of them would make the whole sum
  // NULL.
  const Decimal workers = decimalFromSql(profile->at(1));
  EXPECT_TRUE(workers >= Decimal(10) && workers <= Decimal(16)) << workers.toString().toStdString();
  EXPECT_TRUE(intFromSql(profile->at(2)).value() >= 2 && intFromSql(profile->at(2)).value() <= 4);
  EXPECT_TRUE(intFromSql(profile->at(3)).value() >= 8 && intFromSql(profile->at(3)).value() <= 12);

  const auto repair = db().selectRow(QStringLiteral("SELECT ljsff, lxchs, ngfsl FROM dxl018"));
  ASSERT_TRUE(repair);
  EXPECT_EQ(intFromSql(repair->at(0)).value(), 1);
  EXPECT_EQ(intFromSql(repair->at(1)).value(), 1);
  EXPECT_EQ(intFromSql(repair->at(2)).value(), 6);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dbj013 WHERE lxjhs = 1")), 1);

  const auto names = db().selectRows(QStringLiteral("SELECT cybcx, cybsm FROM dxl024 ORDER BY cybcx"));
  ASSERT_TRUE(names);
  QStringList groups;
  // Joining all rows into one text compares the whole list at once: a missing, extra or renamed
  // group changes it.
  for (const auto& row : *names) groups << row[0].toString() + u'=' + row[1].toString();
  EXPECT_EQ(groups.join(u';'), u"1=Kestra 轿车;2=Kestra SUV;3=Kestra MPV;4=Kestra 皮卡;5=Kestra 电动车;6=其它车型");
}

// Every model group the vehicle models use is named, so that the visible
// blocks of page 4 add up; the hidden group leaves group 5 without a name.
TEST_P(DemoData, EveryModelGroupInUseIsNamedUnlessOneIsHidden) {
  // Models with no group at all are left out, because the demo contains such models on purpose and
  // they have no name to look for.
  const QString unnamed = QStringLiteral(
      "SELECT count(DISTINCT m.cybcx) FROM dxl002 m WHERE m.cybcx IS NOT NULL AND NOT EXISTS "
      "(SELECT 1 FROM dxl024 n WHERE n.cybcx = m.cybcx)");
  create(db(), mayOptions());
  EXPECT_EQ(count(unnamed), 0);

  DemoDataOptions options = mayOptions();
  options.hiddenGroup = true;
  SqlConnection* opened = nullptr;
  ASSERT_NO_FATAL_FAILURE(openEmptyDatabase(opened));
  SqlConnection& hidden = *opened;
  create(hidden, options);
  // The join with dxl013 keeps only groups that have orders. A hidden group without any would give
  // no row and fail the size check below, as its absence from a report could not be noticed.
  const auto groups = hidden.selectRows(
      QStringLiteral("SELECT DISTINCT m.cybcx FROM dxl002 m JOIN dxl013 o ON o.ccxh = m.ccxh WHERE NOT EXISTS "
                     "(SELECT 1 FROM dxl024 n WHERE n.cybcx = m.cybcx) AND m.cybcx IS NOT NULL"));
  ASSERT_TRUE(groups) << hidden.lastError().toStdString();
  ASSERT_EQ(groups->size(), 1u);
  EXPECT_EQ(groups->at(0).at(0).toString(), QStringLiteral("5"));
}

// A current month that runs still holds business up to the generation
// date only: no order, work item, sale or purchase order after it.
TEST_P(DemoData, AMonthInProgressHoldsBusinessUpToItsGenerationDate) {
  DemoDataOptions options = mayOptions();
  // The generation date lies inside the period, so the last days of May, 21 to 31, must stay
  // empty.
  options.today = QDate(2024, 5, 20);
  create(db(), options);
  const Value today(QStringLiteral("2024/05/20")), start(QStringLiteral("2024/05/01"));
  const struct {
    const char* table;
    const char* column;
  } dates[] = {{"dxl013", "djsrq"}, {"dxl014", "dpgrq"}, {"dbj033", "dfkrq"}, {"dbj022", "dddrq"}};
  for (const auto& d : dates) {
    const QString column = db().dateText(QString::fromLatin1(d.column));
    const QString table = QString::fromLatin1(d.table);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 > ?").arg(table, column), {today}), 0) << d.table;
    // This second count keeps the first from passing merely because the table is empty.
    EXPECT_GT(
        count(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 BETWEEN ? AND ?").arg(table, column), {start, today}), 0)
        << d.table;
  }
  // Most orders belong to the running month, some to its last day.
  const QString settled = db().dateText(QStringLiteral("djsrq"));
  // Twice the count must exceed the total, which means more than half: of 1000 orders, 501 would
  // do and 500 would not.
  EXPECT_GT(count("SELECT count(*) FROM dxl013 WHERE " + settled + " BETWEEN ? AND ?", {start, today}) * 2,
            options.orders);
  EXPECT_GT(count("SELECT count(*) FROM dxl013 WHERE " + settled + " = ?", {today}), 0);
}

// Each month figure with its year-to-date column; `computed` marks those a
// generation computes: stored for the earlier months, left to the
// generation in the current one.
struct YearToDate {
  const char* month;
  const char* ytd;
  bool computed;
};
// The first entry must stay ngzr, because the test below reads its working days from column 1 of
// the row. The order of the others is free, as the select list and the loop both follow this
// table.
const YearToDate kYearToDate[] = {
    {"ngzr", "nljgzr", false},        {"nfscxwgs", "nfscxwgs1", false}, {"nqqxs", "nqqxs1", false},
    {"nscxrygz", "nscxrygz1", false}, {"nnbcb", "nnncb1", false},       {"ngjsbyh", "ngjsbyh1", false},
    {"nfscxgz", "nfscxgz1", false},   {"nshkz", "nshkz1", false},       {"nkgcb", "nkgcb1", false},
    {"nyjdh", "nyjdh1", false},       {"nlcf", "nlcf1", false},         {"ngzs", "ngzs1", false},
    {"nbyzj", "nbyzj1", false},       {"nzj", "nzj1", false},           {"nglf", "nglf1", false},
    {"nggf", "nggf1", false},         {"nqtsr", "nqtsr1", false},       {"nfwzz", "nfwzz1", false},
    {"nxszc", "nxszc1", false},       {"nscxgsc", "nscxgsc1", true},    {"nscxgsg", "nscxgsg1", true},
    {"nscxgsi", "nscxgsi1", true},    {"ngssrc", "ngssrc1", true},      {"ngssrg", "ngssrg1", true},
    {"ngssri", "ngssri1", true},      {"nbjxssr", "nbjxssr1", true},    {"nbjwxsr", "nbjwxsr1", true},
    {"nbjxscb", "nbjxscb1", true},    {"nbjwxcb", "nbjwxcb1", true},
};
// Computed figures without a year-to-date column.
const char* const kComputed[] = {"nscxcby", "npdi", "nspbj", "nbjkcje", "nkcpz", "ndhcs"};

TEST_P(DemoData, EarlierMonthsChainTheirYearToDateFigures) {
  create(db(), mayOptions());
  // A row holds the month first, then each month figure directly followed by its year-to-date
  // figure, and at the end the columns of kComputed. The loop below walks through it in the same
  // order with one running index.
  QStringList columns{QStringLiteral("cyf")};
  for (const YearToDate& pair : kYearToDate)
    columns << QString::fromLatin1(pair.month) << QString::fromLatin1(pair.ytd);
  for (const char* c : kComputed) columns << QString::fromLatin1(c);
  const auto rows = db().selectRows(
      QStringLiteral("SELECT %1 FROM dxl023 WHERE cgsh = '01' AND cnf = '2024' ORDER BY cyf").arg(columns.join(u", ")));
  ASSERT_TRUE(rows) << db().lastError().toStdString();
  ASSERT_EQ(rows->size(), 5u);

  for (size_t m = 0; m < rows->size(); ++m) {
    const auto& row = (*rows)[m];
    // Months are stored with two digits, "01" for m = 0, which is also what lets ORDER BY sort
    // them correctly as text.
    EXPECT_EQ(row[0].toString(), QStringLiteral("%1").arg(m + 1, 2, 10, QChar(u'0')));
    // Only the last of the five rows, May, is the month still to be generated.
    const bool current = m + 1 == rows->size();
    size_t field = 1;
    for (const YearToDate& pair : kYearToDate) {
      SCOPED_TRACE(std::string(pair.ytd) + " of month " + std::to_string(m + 1));
      const Decimal month = decimalFromSql(row[field]);
      const Decimal ytd = decimalFromSql(row[field + 1]);
      // January starts from zero; every later month adds to the total stored in the row before it.
      // With 21 in January and 20 in February, the February total must be 41.
      const Decimal before = m == 0 ? Decimal(0) : decimalFromSql((*rows)[m - 1][field + 1]);
      // The index moves on before the continue below; otherwise a skipped pair would shift every
      // column read after it.
      field += 2;
      if (current && pair.computed) {
        EXPECT_TRUE(month.isNull() && ytd.isNull());
        continue;
      }
      ASSERT_FALSE(month.isNull());
      EXPECT_TRUE(ytd.sameAs(month + before))
          << month.toString().toStdString() << " + " << before.toString().toStdString()
          << " != " << ytd.toString().toStdString();
    }
    // These columns must be NULL in the current month and filled in the earlier ones, so the null
    // test is compared with the flag itself.
    for (const char* c : kComputed) EXPECT_EQ(row[field++].isNull(), current) << c << " of month " << m + 1;
    const Decimal workingDays = decimalFromSql(row[1]);
    EXPECT_TRUE(workingDays >= Decimal(19) && workingDays <= Decimal(23)) << workingDays.toString().toStdString();
  }
}

// The stored months are those of a busy, modestly profitable workshop, of
// the scale of the orders the current month's generation reads.
TEST_P(DemoData, EarlierMonthsReadLikeTheCurrentMonthOfAProfitableWorkshop) {
  create(db(), mayOptions());
  // The text begins with AND and can only extend an existing WHERE clause. It takes orders in
  // status 1, and those in status 2 with an invoice number; where cfph is NULL the comparison is
  // not true, so such orders drop out.
  const QString settledByMay = QStringLiteral(" AND (cxlzt = '1' OR (cxlzt = '2' AND trim(cfph) <> '')) AND ") +
                               db().dateText(QStringLiteral("djsrq")) + QStringLiteral(" <= '2024/05/31'");
  auto number = [&](const QString& sql) {
    const auto row = db().selectRow(sql);
    EXPECT_TRUE(row) << sql.toStdString() << ": " << db().lastError().toStdString();
    return row ? row->at(0).toDouble() : 0.0;
  };
  // Orders in status 3 are counted by their items in dxl014 and by dispatch date, the others once
  // each by settlement date. An internal order with three items dispatched by the end of May
  // therefore adds 3.
  const double orders =
      number("SELECT count(*) FROM dxl013 WHERE cxlzt <> '3'" + settledByMay) +
      number("SELECT count(*) FROM dxl013 o JOIN dxl014 i ON i.nsxh = o.nsxh WHERE o.cxlzt = '3' AND " +
             db().dateText(QStringLiteral("i.dpgrq")) + " <= '2024/05/31'");
  // The columns are summed one by one because nbgf can be NULL. SUM skips a NULL, whereas a sum
  // over nyhhgsf + nbgf + nsgf would lose the whole order.
  const double customerLabour = number(
      "SELECT sum(nyhhgsf) + sum(nbgf) + sum(nsgf) - sum(ngfse) FROM dxl013 WHERE substr(cwtdh, 1, 2) IN "
      "('2-', '3-', '4-', '5-', '7-')" +
      settledByMay);
  // Each kind of worker is weighted by a percentage: 5 workers at 80 count as 4.
  const double effectiveWorkers =
      number(QStringLiteral("SELECT (njdslgr + nbjslgr) * nslnl / 100 + (njdbslgr + nbjbslgr) * nbslnl / 100 + "
                            "(njdxtgr + nbjxtgr) * nxtnl / 100 FROM dxl022"));

  // The code below reads these columns by position through at(), so a column added in the middle
  // shifts every later number. May is left out because its computed figures are still NULL.
  const auto rows = db().selectRows(QStringLiteral(
      "SELECT cyf, njd + nbj, ngzr, ngssrc, ngssrc + ngssrg + ngssri, nscxrygz, nnbcb + ngjsbyh + nfscxgz + nshkz, "
      "nkgcb + nyjdh + nlcf + ngzs + nbyzj + nzj + nglf + nggf, nbjxssr, nbjxscb, nbjwxsr, nbjwxcb, nqtsr "
      "FROM dxl023 WHERE cyf < '05' ORDER BY cyf"));
  ASSERT_TRUE(rows) << db().lastError().toStdString();
  ASSERT_EQ(rows->size(), 4u);
  for (const auto& row : *rows) {
    SCOPED_TRACE("month " + row[0].toString().toStdString());
    auto at = [&](int i) { return row[static_cast<size_t>(i)].toDouble(); };
    const double vehicles = at(1), workingDays = at(2), labour = at(4);
    // The figures may differ by a fifth either way: against 500 orders, 400 to 600 vehicles pass.
    EXPECT_NEAR(vehicles / orders, 1.0, 0.2) << vehicles << " vehicles against " << orders;
    EXPECT_NEAR(at(3) / customerLabour, 1.0, 0.2) << at(3) << " against " << customerLabour;
    // For example, 440 vehicles in 22 working days with 10 effective workers give 2.0 a day for
    // each.
    const double perWorkerDay = vehicles / workingDays / effectiveWorkers;
    EXPECT_TRUE(perWorkerDay >= 1.0 && perWorkerDay <= 2.5) << perWorkerDay;
    const double perWorker = labour / effectiveWorkers;
    EXPECT_TRUE(perWorker >= 10000 && perWorker <= 22000) << perWorker;
    const double direct = at(5) / labour;
    EXPECT_TRUE(direct >= 0.25 && direct <= 0.45) << direct;
    // All costs are set against labour alone; the trade in parts is judged separately by its
    // margins. Labour of 200000 with costs of 70000, 50000 and 60000 leaves 20000, a profit of
    // 0.1.
    const double profit = (labour - at(5) - at(6) - at(7)) / labour;
    EXPECT_TRUE(profit > 0.0 && profit <= 0.3) << profit;
    // A margin is the share of sales left after cost: a cost of 80 on sales of 100 gives 0.2.
    const double retailMargin = 1 - at(9) / at(8), repairMargin = 1 - at(11) / at(10);
    EXPECT_TRUE(retailMargin >= 0.1 && retailMargin <= 0.3) << retailMargin;
    EXPECT_TRUE(repairMargin >= 0.15 && repairMargin <= 0.35) << repairMargin;
    const double parts = at(8) + at(10);
    EXPECT_TRUE(parts >= labour && parts <= 2.5 * labour) << parts << " of parts against " << labour;
  }
}

TEST_P(DemoData, ReportTypeChoosesTheMakeAndTheStoredCounts) {
  DemoDataOptions options = mayOptions();
  options.reportType = 1;
  create(db(), options);
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl022 WHERE lbs = 1")), 1);
  // Five group names carry the make; the sixth is for other models and does not.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl024 WHERE cybsm LIKE 'Velmo%'")), 5);
  // By order type the earlier months store the eight counts, not the
  // counts per model group.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl023 WHERE cyf < '05' AND nadby > 0 AND njd IS NULL")), 4);

  SqlConnection* perGroupStation = nullptr;
  ASSERT_NO_FATAL_FAILURE(openEmptyDatabase(perGroupStation));
  create(*perGroupStation, mayOptions());
  // A NULL in any column of either sum makes the comparison NULL and drops the month from the
  // count. A result of 4 thus shows that every group count is stored as well as that the sums
  // agree.
  const auto perGroup = perGroupStation->selectRow(
      QStringLiteral("SELECT count(*) FROM dxl023 WHERE cyf < '05' AND nadby IS NULL AND njd = njd1 + njd2 + njd3 + "
                     "njd4 + njd5 + nqtjd AND nbj = nbj1 + nbj2 + nbj3 + nbj4 + nbj5 + nqtbj"));
  ASSERT_TRUE(perGroup) << seconds_.back()->lastError().toStdString();
  EXPECT_EQ(perGroup->at(0).toLongLong(), 4);
}

TEST_P(DemoData, PeriodDefaultsToTodaysMonthAndJanuaryStandsAlone) {
  DemoDataOptions options = mayOptions();
  // Zero for year and month asks for the current month.
  options.year = options.month = 0;
  create(db(), options);
  const QDate today = QDate::currentDate();
  // Highest month and number of rows agree only if the year is stored from January without gaps:
  // in August, both are 8.
  const auto latest = db().selectRow(QStringLiteral("SELECT max(cnf), max(cyf), count(*) FROM dxl023"));
  ASSERT_TRUE(latest);
  EXPECT_EQ(latest->at(0).toInt(), today.year());
  EXPECT_EQ(latest->at(1).toInt(), today.month());
  EXPECT_EQ(latest->at(2).toInt(), today.month());

  options.year = 2025;
  options.month = 1;
  SqlConnection* opened = nullptr;
  ASSERT_NO_FATAL_FAILURE(openEmptyDatabase(opened));
  SqlConnection& january = *opened;
  create(january, options);
  // With a single row, max() simply reads its value. January has no month before it, so each
  // figure must equal its year-to-date column.
  const auto row =
      january.selectRow(QStringLiteral("SELECT count(*), max(nzj), max(nzj1), max(ngzr), max(nljgzr) FROM dxl023"));
  ASSERT_TRUE(row);
  EXPECT_EQ(row->at(0).toInt(), 1);
  EXPECT_TRUE(decimalFromSql(row->at(1)).sameAs(decimalFromSql(row->at(2))));
  EXPECT_TRUE(decimalFromSql(row->at(3)).sameAs(decimalFromSql(row->at(4))));
}

TEST_P(DemoData, HistoryYearsSpreadTheOrdersOverTheYearsBeforeTheMonth) {
  DemoDataOptions options = mayOptions();
  // Eight years before May 2024 begin on 2016/05/01. An even spread of 3000 orders would give
  // about 375 a year and 31 a month, well clear on either side of the limit of 3000 / 20 = 150
  // used below.
  options.orders = 3000;
  options.historyYears = 8;
  create(db(), options);
  auto ordersBetween = [&](const char* first, const char* last) {
    // Rule text and parameters are joined as one fragment, so the placeholders and their values
    // stay in step.
    const SqlFragment sql =
        SqlFragment("SELECT count(*) FROM dxl013 WHERE ") +
        periodRule(db(), QStringLiteral("djsrq"), QString::fromLatin1(first), QString::fromLatin1(last));
    return count(sql.text, sql.params);
  };
  EXPECT_LT(ordersBetween("2024/05/01", "2024/05/31"), options.orders / 20);
  EXPECT_EQ(ordersBetween("0001/01/01", "2016/04/30"), 0);
  EXPECT_GT(ordersBetween("2016/05/01", "2017/04/30"), options.orders / 20);
  EXPECT_GT(ordersBetween("2023/05/01", "2024/04/30"), options.orders / 20);
}

// The planner's statistics of every table with rows count its rows, as
// after ANALYZE: SQLite's first figure of sqlite_stat1, PostgreSQL's
// estimate in pg_class, which ANALYZE of a table so small sets exactly.
TEST_P(DemoData, StatisticsOfTheTablesMadeCountTheirRows) {
  create(db(), mayOptions());
  int tablesWithRows = 0;
  for (const TableDefinition* table : schemaTables()) {
    const long long rows = count(QStringLiteral("SELECT count(*) FROM %1").arg(table->name));
    if (rows <= 0) continue;
    ++tablesWithRows;
    // to_regclass looks the name up along the connection's search path, so it finds the table of
    // this test's schema and not one of the same name elsewhere.
    const QString sql =
        GetParam() == Dialect::Sqlite
            ? QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE tbl = ? LIMIT 1")
            : QStringLiteral("SELECT CAST(reltuples AS bigint) FROM pg_class WHERE oid = to_regclass(?)");
    const auto stat = db().selectRow(sql, {table->name});
    ASSERT_TRUE(stat) << table->name.toStdString() << ": " << db().lastError().toStdString();
    // SQLite stores text such as "1200 3 1", where the row count comes first, and section() cuts
    // out the "1200". PostgreSQL's figure contains no space and passes through whole.
    EXPECT_EQ(stat->at(0).toString().section(u' ', 0, 0).toLongLong(), rows) << table->name.toStdString();
  }
  // Tables without rows are skipped above, so this makes sure the loop has checked something.
  EXPECT_GT(tablesWithRows, 5);
}

TEST_P(DemoData, RefusesADatabaseThatHoldsTheTables) {
  create(db(), mayOptions());
  // The other seed would give different data, yet the call must fail, name a table already there
  // and leave the number of orders as it was.
  const Status again = createDemoDatabase(db(), mayOptions(2));
  ASSERT_FALSE(again);
  EXPECT_TRUE(again.message().contains(u"dxl022")) << again.message().toStdString();
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM dxl013")), mayOptions().orders);

  SqlConnection* opened = nullptr;
  ASSERT_NO_FATAL_FAILURE(openEmptyDatabase(opened));
  SqlConnection& empty = *opened;
  // Here the tables exist but hold no rows: their presence alone is enough for the refusal, and
  // nothing may be filled in.
  ASSERT_TRUE(succeeded(createSchema(empty)));
  EXPECT_FALSE(createDemoDatabase(empty, mayOptions()));
  const auto rows = empty.selectRow(QStringLiteral("SELECT count(*) FROM dxl022"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->at(0).toInt(), 0);
}

TEST_P(DemoData, InvalidOptionsAreRefusedBeforeAnythingIsWritten) {
  struct Case {
    const char* what;
    // A lambda converts to this plain function pointer only if it captures nothing.
    void (*change)(DemoDataOptions&);
    const char* named;
  };
  const Case cases[] = {
      {"station code too long", [](DemoDataOptions& o) { o.station = QStringLiteral("ABC"); }, "ABC"},
      {"negative order count", [](DemoDataOptions& o) { o.orders = -1; }, "-1"},
      {"unknown report type", [](DemoDataOptions& o) { o.reportType = 2; }, "2"},
      {"month 13", [](DemoDataOptions& o) { o.month = 13; }, "13"},
      {"negative history", [](DemoDataOptions& o) { o.historyYears = -1; }, "-1"},
  };
  // All cases share one database. That works only because each refusal leaves no tables behind;
  // otherwise the next case would be refused for the tables and not for its own option. Hence the
  // check for the schema after every case.
  for (const Case& c : cases) {
    DemoDataOptions options = mayOptions();
    c.change(options);
    const Status created = createDemoDatabase(db(), options);
    ASSERT_FALSE(created) << c.what;
    EXPECT_TRUE(created.message().contains(QString::fromLatin1(c.named)))
        << c.what << ": " << created.message().toStdString();
    EXPECT_FALSE(hasSchema(db())) << c.what;
  }
}

}  // namespace

XL314_DATABASE_TEST_SUITE(DemoData);

}  // namespace xl
