/*
 * Runs the SQL conditions built by the filters on real rows and compares the keys they find. A
 * test inserts rows, hands a condition to keysWhere, which places it in a SELECT under the alias
 * t, and checks the returned string of keys. Some tests expect a fixed list; others state the rule
 * a second way and require both forms to find the same keys. The last test instead reads a
 * computed sum with selectInto.
 */
#include "model/filters.h"

#include "platform/select_into.h"
#include "support/database_test.h"
#include "support/source_rows.h"

#include <QStringList>

namespace xl {
namespace {

using testing::insertOrder;
using testing::insertRow;
using testing::insertSale;

class Filters : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
  }

  // The keys of the rows of `table` (alias t) that meet `condition`, in order.
  std::string keysWhere(const char* table, const char* key, const SqlFragment& condition) {
    const SqlFragment sql = SqlFragment(QStringLiteral("SELECT t.%1 FROM %2 t WHERE ").arg(key, table)) + condition +
                            SqlFragment(QStringLiteral(" ORDER BY t.%1").arg(key));
    auto rows = db().selectRows(sql.text, sql.params);
    EXPECT_TRUE(rows) << db().lastError().toStdString();
    QStringList keys;
    for (const auto& r : rows.value_or(std::vector<std::vector<QVariant>>{})) keys << r[0].toString();
    return keys.join(u' ').toStdString();
  }
};

TEST_P(Filters, SettledOrderRuleFollowsTheFinanceFlag) {
  const QString t = QStringLiteral("t");
  insertOrder(db(), {.nsxh = 1, .cxlzt = "1", .lflbs = 0, .nhj = 100});  // closed, not settled in finance
  insertOrder(db(), {.nsxh = 2, .cxlzt = "1", .lflbs = 0, .nhj = 0});    // free order
  insertOrder(db(), {.nsxh = 3, .cxlzt = "2", .lflbs = 1, .nhj = 100});  // settled in finance, no invoice
  insertOrder(db(), {.nsxh = 4, .cxlzt = "2", .lflbs = 0, .nhj = 100, .cfph = "   "});  // blank invoice
  insertOrder(db(), {.nsxh = 5, .cxlzt = "2", .lflbs = 0, .nhj = 100, .cfph = "F0005"});
  insertOrder(db(), {.nsxh = 6, .cxlzt = "2", .nhj = 100});  // NULL flag and invoice
  // A true flag finds order 3 by its lflbs of 1 and order 2 by its nhj of 0. A false flag finds
  // orders 1 and 2, which have cxlzt 1, and order 5 by its invoice, while the blank invoice of
  // order 4 counts as none. Order 6, with NULL in both, meets neither.
  EXPECT_EQ(keysWhere("dxl013", "nsxh", settledOrderRule(t, true)), "2 3");
  EXPECT_EQ(keysWhere("dxl013", "nsxh", settledOrderRule(t, false)), "1 2 5");
  // An unset flag finds nothing, not even order 2, which both other flags find.
  EXPECT_EQ(keysWhere("dxl013", "nsxh", settledOrderRule(t, std::nullopt)), "");
}

TEST_P(Filters, EndDateRuleComparesTheCalendarDateOnly) {
  const QString is_jzrq = QStringLiteral("2003/05/31");
  insertOrder(db(), {.nsxh = 1, .djsrq = "2003-05-31 23:59:59"});
  insertOrder(db(), {.nsxh = 2, .djsrq = "2003-06-01 00:00:00"});
  insertOrder(db(), {.nsxh = 3, .djsrq = "1999-01-15 08:00:00"});  // no lower bound
  insertOrder(db(), {.nsxh = 4, .djsrq = Value()});
  EXPECT_EQ(keysWhere("dxl013", "nsxh", endDateRule(db(), QStringLiteral("t.djsrq"), is_jzrq)), "1 3");
}

TEST_P(Filters, EndDateRuleFindsWhatTheTextComparisonFindsForAnyYear) {
  const char* dates[] = {"0999-06-01 10:00:00", "1000-01-01 00:00:00", "2003-05-31 23:59:59",
                         "2003-06-01 00:00:00", "9999-12-31 23:59:00", "10000-01-01 00:00:00"};
  long long key = 0;
  for (const char* date : dates) insertOrder(db(), {.nsxh = ++key, .djsrq = date});
  if (GetParam() == Dialect::Postgres) insertOrder(db(), {.nsxh = ++key, .djsrq = "0044-03-15 10:00:00 BC"});
  // SQLite keeps the text as it was given: fractions of a second, other
  // separators, time zones, a bare date, a Julian day number, impossible
  // days and text that is no date.
  if (GetParam() == Dialect::Sqlite)
    for (const char* text : {"2003-05-31 23:59:59.999", "2003-05-31 23:59:59.9996", "2003-05-31T23:59:59", "2003-05-31",
                             "2003-06-01 00:00:00.000", "2003-06-01 01:00:00+02:00", "2003-05-31 23:00:00-02:00",
                             "2452791.49", "2452791.5", "2003-02-30 10:00:00", "2004-02-29 12:00:00",
                             "0000-01-01 00:00:00", "-0044-03-15 10:00:00", "no date", "2003-05-31 25:00:00", ""})
      insertOrder(db(), {.nsxh = ++key, .djsrq = text});
  // An end without its zeros is compared character by character too: 2003/06/01 sorts before
  // 2003/5/31, because 0 comes before 5, so the rule has to find that June date as well.
  for (const char* end : {"2003/05/31", "0999/12/31", "9999/12/30", "9999/12/31", "2003/5/31", "2003/02/30",
                          "2004/02/28", "2004/02/29", "2003/03/01", ""}) {
    const QString is_jzrq = QString::fromLatin1(end);
    const QString column = QStringLiteral("t.djsrq");
    EXPECT_EQ(keysWhere("dxl013", "nsxh", endDateRule(db(), column, is_jzrq)),
              keysWhere("dxl013", "nsxh", SqlFragment(db().dateText(column) + QStringLiteral(" <= ?"), {is_jzrq})))
        << end;
  }
}

TEST_P(Filters, PeriodRuleIncludesBothEnds) {
  for (const auto& [number, date] : {std::pair{"P1", "2003-04-30 23:59:59"}, std::pair{"P2", "2003-05-01 00:00:00"},
                                     std::pair{"P3", "2003-05-31 23:59:59"}, std::pair{"P4", "2003-06-01 00:00:00"}})
    insertRow(db(), "dbj022", {{"cgsh", "01"}, {"cdddh", number}, {"dddrq", date}});
  // P1 and P4 lie one second outside the period. P3 is found at 23:59:59 although the end names no
  // time.
  EXPECT_EQ(keysWhere("dbj022", "cdddh",
                      periodRule(db(), QStringLiteral("t.dddrq"), QStringLiteral("2003/05/01"),
                                 QStringLiteral("2003/05/31"))),
            "P2 P3");
}

TEST_P(Filters, OrderTypeIsTheFirstTwoCharacters) {
  const QString t = QStringLiteral("t");
  insertOrder(db(), {.nsxh = 1, .cwtdh = "3-0001"});
  insertOrder(db(), {.nsxh = 2, .cwtdh = "7-"});
  insertOrder(db(), {.nsxh = 3, .cwtdh = "3"});  // too short for any type
  insertOrder(db(), {.nsxh = 4, .cwtdh = "13-01"});
  EXPECT_EQ(keysWhere("dxl013", "nsxh", orderTypeIn(t, {"3-", "4-", "7-"})), "1 2");
  // 13-01 begins with 13, so type 1- does not match; testing the first character alone would find
  // it.
  EXPECT_EQ(keysWhere("dxl013", "nsxh", orderTypeIn(t, {"1-"})), "");
}

TEST_P(Filters, OrderTypeTestsFindWhatTheFirstTwoCharactersFind) {
  const QString t = QStringLiteral("t");
  long long key = 0;
  // These numbers could mislead a pattern or range test: the LIKE wildcards _ and %, a leading
  // blank, an empty text, and a full-width 3, which is why the text is read as UTF-8.
  for (const char* number : {"3-0001", "7-", "3", "13-01", "", " 3-01", "3_01", "3%01", "３-01", "7-%", "A-01"})
    insertOrder(db(), {.nsxh = ++key, .cwtdh = QString::fromUtf8(number)});
  const auto firstTwo = [&](const char* op, const char* types) {
    return keysWhere("dxl013", "nsxh", SqlFragment(orderType(t) + QStringLiteral(" %1 (%2)").arg(op, types)));
  };
  EXPECT_EQ(keysWhere("dxl013", "nsxh", orderTypeIn(t, {"3-", "7-"})), firstTwo("IN", "'3-', '7-'"));
  EXPECT_EQ(keysWhere("dxl013", "nsxh", orderTypeNotIn(t, {"3-", "7-"})), firstTwo("NOT IN", "'3-', '7-'"));
}

TEST_P(Filters, SalesSettlementRuleCountsEachSalesOrderOnce) {
  const QString t = QStringLiteral("t");
  const QString station = QStringLiteral("01");
  insertSale(db(), {.cxsdh = "S1", .lflbs = 1, .cjsfs = "1"});    // served by two documents
  insertSale(db(), {.cxsdh = "S2", .lflbs = 1});                  // settled in finance, no document
  insertSale(db(), {.cxsdh = "S3", .cjsfs = "2", .cfph = "F3"});  // invoiced, served
  insertSale(db(), {.cxsdh = "S4", .cjsfs = "2", .cfph = ""});    // no invoice
  insertSale(db(), {.cxsdh = "S5", .cjsfs = "1"});                // served by another station only
  for (const auto& [document, order, cgsh] :
       {std::tuple{"R1", "S1", "01"}, std::tuple{"R2", "S1", "01"}, std::tuple{"R3", "S3", "01"},
        std::tuple{"R4", "S4", "01"}, std::tuple{"R5", "S5", "02"}})
    insertRow(db(), "dbj028", {{"cgsh", cgsh}, {"crcdh", document}, {"cdydh", order}});
  // keysWhere keeps duplicates, so a plain join to the issue documents would list S1 twice, for R1
  // and R2. S2 needs no document when the flag is true. With false, S4 fails for its empty invoice
  // and S5 because its document belongs to station 02.
  EXPECT_EQ(keysWhere("dbj033", "cxsdh", salesSettlementRule(t, true, station)), "S1 S2");
  EXPECT_EQ(keysWhere("dbj033", "cxsdh", salesSettlementRule(t, false, station)), "S1 S3");
  EXPECT_EQ(keysWhere("dbj033", "cxsdh", salesSettlementRule(t, std::nullopt, station)), "");
}

// The flag once chose its alternative inside the statement, bound twice;
// the rule now chooses it in the text. Both must select the same sales
// orders for every flag and every kind of order.
TEST_P(Filters, SalesSettlementRuleSelectsWhatTheBoundFlagSelected) {
  const QString t = QStringLiteral("t");
  const QString station = QStringLiteral("01");
  const Value financeFlags[] = {1, 0, Value()};
  const Value methods[] = {"1", "2", "3", Value()};
  const Value invoices[] = {Value(), " ", "F1"};
  const char* servedBy[] = {nullptr, "01", "02"};  // no issue document, one of the station, one of another
  int serial = 0;
  for (const Value& lflbs : financeFlags)
    for (const Value& cjsfs : methods)
      for (const Value& cfph : invoices)
        for (const char* documentStation : servedBy) {
          // 3 flags, 4 methods, 3 invoices and 3 document choices give 108 orders, S001 to S108,
          // so three digits keep the numbers unique and in order.
          const QString number = QStringLiteral("S%1").arg(++serial, 3, 10, QChar(u'0'));
          insertSale(db(), {.cxsdh = number, .lflbs = lflbs, .cjsfs = cjsfs, .cfph = cfph});
          if (documentStation)
            insertRow(db(), "dbj028", {{"cgsh", documentStation}, {"crcdh", u'R' + number}, {"cdydh", number}});
        }
  // The flag fills the first two question marks and the station the third, inside EXISTS. A NULL
  // flag makes both comparisons NULL, so no row is selected, which the rule must match for an
  // unset flag.
  auto boundFlagRule = [&](const Value& flag) {
    return SqlFragment(QStringLiteral("((? = 1 AND t.lflbs = 1)"
                                      " OR (? = 0 AND (t.cjsfs = '1' OR (t.cjsfs = '2' AND (t.cfph IS NOT NULL AND "
                                      "trim(t.cfph) <> '')))"
                                      " AND EXISTS (SELECT 1 FROM dbj028 issue WHERE issue.cgsh = ? AND issue.cdydh = "
                                      "t.cxsdh)))"),
                       {flag, flag, station});
  };
  const std::pair<std::optional<bool>, Value> flags[] = {{true, 1}, {false, 0}, {std::nullopt, Value()}};
  for (const auto& [finance, bound] : flags) {
    const std::string chosen = keysWhere("dbj033", "cxsdh", salesSettlementRule(t, finance, station));
    EXPECT_EQ(chosen, keysWhere("dbj033", "cxsdh", boundFlagRule(bound)));
    // Two empty results would also be equal, so this makes sure that a set flag finds orders and
    // only an unset one finds none.
    EXPECT_EQ(chosen.empty(), !finance.has_value());
  }
}

TEST_P(Filters, RateDivisionIsDecimal) {
  insertOrder(db(), {.nsxh = 1, .nspgf = 113});
  insertOrder(db(), {.nsxh = 2, .nspgf = 226});
  // At rate 13, 113 / 1.13 = 100 and 226 / 1.13 = 200 make exactly 300; a rate of 0 leaves 113 +
  // 226 = 339.
  const std::pair<Int, const char*> cases[] = {{13, "300"}, {0, "339"}, {Int(), ""}};
  for (const auto& [rate, expected] : cases) {
    // Starts at 1 so that a NULL sum has to overwrite it: for the NULL rate the text must become
    // empty.
    Decimal net = 1;
    const SqlFragment sql =
        SqlFragment("SELECT sum(") + rateDivision(QStringLiteral("t.nspgf"), rate) + ") FROM dxl013 t";
    ASSERT_TRUE(selectInto(db(), sql.text, sql.params, {net}));
    EXPECT_EQ(net.toString().toStdString(), expected) << "rate " << rate.toString().toStdString();
  }
}

XL314_DATABASE_TEST_SUITE(Filters);

}  // namespace
}  // namespace xl
