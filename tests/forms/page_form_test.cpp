/*
 * Tests PageForm first as a model in memory, then against a database. Definitions supply columns,
 * expressions, formats and code tables; setItem and enterText change a row, and displayText and
 * computed read it back. The database part follows one cycle: retrieve by arguments, change items,
 * update within the caller's transaction, then resetUpdate once the commit has succeeded. Rows
 * count from 1, and a negative result from retrieve or update means failure.
 */
#include "forms/page_form.h"

#include "form_definition_parts.h"
#include "support/database_test.h"
#include "support/insert_row.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace xl {
namespace {

using namespace Qt::StringLiterals;

using testing::cell;
using testing::column;
using K = LayoutCell::Kind;

// The hours of a month, as the repair-time page computes them.
PageFormDefinition hoursForm() {
  PageFormDefinition d;
  d.name = u"hours"_s;
  d.sourceTable = u"hours"_s;
  for (const char* name : {"nscxgsc", "nscxgsg", "nscxgsi", "nfscxwgs"})
    d.columns.push_back(column(QString::fromLatin1(name), SqlType::Decimal, 1));
  // Only the first column has a mask and only the first two have an entry position, so the tests
  // can compare typing with a mask, typing without one and no typing at all.
  d.columns[0].editMask = u"#######.0"_s;
  d.columns[0].entryPosition = 10;
  d.columns[1].entryPosition = 20;
  FormColumn type = column(u"lbs"_s, SqlType::Integer);
  type.codeTable = u"lbs"_s;
  d.columns.push_back(type);
  d.codeTables[u"lbs"_s] = {{u"0"_s, u"Kestra"_s}, {u"1"_s, u"Velmo"_s}};
  // The fields build on each other: c19 reads zgs, and the two percentages read c19. A change in
  // one column must pass through the whole chain.
  d.computed = {{u"zgs"_s, u" nscxgsc + nscxgsg + nscxgsi "_s, u"0.0"_s},
                {u"c19"_s, u" nfscxwgs +  zgs "_s, u"0.0"_s},
                {u"share"_s, u" nscxgsc /c19*100"_s, u"##0.00"_s},
                {u"productivity"_s, u"zgs/c19*100"_s, u"##0.00"_s}};
  // The layout is smaller than the column list on purpose: only the names placed here count as
  // objects of the form.
  d.layout = {cell(K::Label, 0, 0, u"15.1 生产性工时C"_s, u"c11"_s), cell(K::Field, 0, 1, {}, u"nscxgsc"_s),
              cell(K::Field, 1, 1, {}, u"zgs"_s)};
  return d;
}

class PageFormModel : public ::testing::Test {
protected:
  // setDefinition drops all rows, so the row comes after it.
  void SetUp() override {
    form.setDefinition(definition);
    ASSERT_EQ(form.insertRow(), 1);
  }
  // The arguments fill nscxgsc, nscxgsg, nscxgsi and nfscxwgs in that order, always in row 1.
  void setHours(const char* c, const char* g, const char* i, const char* w) {
    form.setItem(1, u"nscxgsc"_s, Decimal::fromText(QString::fromLatin1(c)));
    form.setItem(1, u"nscxgsg"_s, Decimal::fromText(QString::fromLatin1(g)));
    form.setItem(1, u"nscxgsi"_s, Decimal::fromText(QString::fromLatin1(i)));
    form.setItem(1, u"nfscxwgs"_s, Decimal::fromText(QString::fromLatin1(w)));
  }
  PageFormDefinition definition = hoursForm();
  PageForm form;
};

TEST_F(PageFormModel, ComputedFieldsFollowTheRowThroughChainsOfFields) {
  // zgs is 100 + 20 + 30 = 150 and c19 is 50 + 150 = 200. The share is then 100 / 200 * 100 = 50,
  // and the productivity 150 / 200 * 100 = 75.
  setHours("100", "20", "30", "50");
  EXPECT_EQ(form.displayText(1, u"zgs"_s), u"150.0"_s);
  EXPECT_EQ(form.displayText(1, u"c19"_s), u"200.0"_s);
  EXPECT_EQ(form.displayText(1, u"share"_s), u"50.00"_s);
  EXPECT_EQ(form.displayText(1, u"productivity"_s), u"75.00"_s);
  EXPECT_TRUE(form.computed(1, u"c19"_s).sameAs(Decimal(200)));

  form.setItem(1, u"nscxgsc"_s, Decimal(0));
  form.setItem(1, u"nscxgsg"_s, Decimal(0));
  form.setItem(1, u"nscxgsi"_s, Decimal(0));
  form.setItem(1, u"nfscxwgs"_s, Decimal(0));
  EXPECT_EQ(form.displayText(1, u"c19"_s), u"0.0"_s);
  EXPECT_EQ(form.displayText(1, u"share"_s), u""_s) << "a zero divisor shows an empty field";

  // NULL spreads only to the fields that read it: c19 adds nfscxwgs and becomes NULL, while zgs
  // does not read it and stays 0.
  form.setItem(1, u"nfscxwgs"_s, Value());
  EXPECT_TRUE(form.computed(1, u"zgs"_s).sameAs(Decimal(0)));
  EXPECT_TRUE(form.computed(1, u"c19"_s).isNull());
  EXPECT_EQ(form.displayText(1, u"c19"_s), u""_s);
}

TEST_F(PageFormModel, WritesMarkColumnsAndHoldTheColumnsKind) {
  EXPECT_FALSE(form.isModified());
  // A text that reads as a number is converted to the column's kind on writing, so the item holds
  // a number afterwards.
  EXPECT_TRUE(form.setItem(1, u"nscxgsg"_s, Value(u"12.5"_s)));
  EXPECT_TRUE(form.item(1, u"nscxgsg"_s).isNumber());
  EXPECT_TRUE(form.isColumnModified(1, u"nscxgsg"_s));
  EXPECT_FALSE(form.isColumnModified(1, u"nscxgsc"_s));
  EXPECT_TRUE(form.isModified());
  // Unreadable text, a row that does not exist and an unknown column are refused through the
  // return value. Reading an unknown column gives NULL.
  EXPECT_FALSE(form.setItem(1, u"nscxgsg"_s, Value(u"abc"_s)));
  EXPECT_FALSE(form.setItem(2, u"nscxgsg"_s, Decimal(1)));
  EXPECT_FALSE(form.setItem(1, u"nosuch"_s, Decimal(1)));
  EXPECT_TRUE(form.item(1, u"nosuch"_s).isNull());
  // resetUpdate clears the marks but keeps the values, which is why it belongs after a successful
  // save.
  form.resetUpdate();
  EXPECT_FALSE(form.isModified());
}

TEST_F(PageFormModel, ShowsColumnsThroughCodeTablesAndMasks) {
  // A new row holds NULL, which has no entry in the code table and shows as empty.
  EXPECT_EQ(form.displayText(1, u"lbs"_s), u""_s);
  form.setItem(1, u"lbs"_s, Decimal(0));
  EXPECT_EQ(form.displayText(1, u"lbs"_s), u"Kestra"_s);
  form.setItem(1, u"lbs"_s, Decimal(1));
  EXPECT_EQ(form.displayText(1, u"lbs"_s), u"Velmo"_s);
  form.setItem(1, u"nscxgsc"_s, Decimal(12));
  EXPECT_EQ(form.displayText(1, u"nscxgsc"_s), u"12.0"_s) << "a column with a mask shows in the mask's layout";
  // This column has neither mask nor format, so its scale of 1 decides the display.
  form.setItem(1, u"nscxgsg"_s, Decimal::fromText(u"12.50"));
  EXPECT_EQ(form.displayText(1, u"nscxgsg"_s), u"12.5"_s);
}

// A column for which the form gives neither a format nor a mask shows at
// its declared scale with thousands separators; a given format is kept.
TEST(PageFormDefaultFormat, FollowsTheDeclaredScaleUnlessTheFormGivesOne) {
  // An empty format leaves the choice to type and scale: a Decimal of scale 1 shows 1477.94 as
  // 1,477.9, and an Integer is grouped without decimals. Number has no fixed digits and shows
  // 12.50 as 12.5, while a Text keeps its leading zero.
  const struct {
    SqlType type;
    int scale;
    const char* format;
    const char* value;
    const char* shown;
  } cases[] = {
      {SqlType::Decimal, 2, "", "162134.03", "162,134.03"},
      {SqlType::Decimal, 2, "", "2061047.8", "2,061,047.80"},
      {SqlType::Decimal, 2, "", "0", "0.00"},
      {SqlType::Decimal, 1, "", "1477.94", "1,477.9"},
      {SqlType::Decimal, 0, "", "1240", "1,240"},
      {SqlType::Integer, 0, "", "240", "240"},
      {SqlType::Integer, 0, "", "-12345", "-12,345"},
      {SqlType::Decimal, 0, "##,###,###,##0.00", "500", "500.00"},
      {SqlType::Decimal, 2, "###0.00", "7940.213", "7940.21"},
      {SqlType::Number, 0, "", "12.50", "12.5"},
      {SqlType::Text, 0, "", "01", "01"},
  };
  for (const auto& c : cases) {
    PageFormDefinition d;
    d.name = u"figures"_s;
    d.columns.push_back(column(u"n"_s, c.type, c.scale));
    d.columns[0].format = QString::fromLatin1(c.format);
    PageForm form;
    form.setDefinition(d);
    ASSERT_EQ(form.insertRow(), 1);
    const QString text = QString::fromLatin1(c.value);
    // A text column gets the text itself, since passing it through Decimal would lose the zero of
    // 01.
    form.setItem(1, u"n"_s, c.type == SqlType::Text ? Value(text) : Value(Decimal::fromText(text)));
    EXPECT_EQ(form.displayText(1, u"n"_s), QString::fromLatin1(c.shown)) << c.value << " " << c.format;
  }
}

// An accepted entry is stored first and reported second, so a handler of itemChanged already reads
// the new value. A refused entry raises itemError, reports no change and leaves the old value in
// place.
TEST_F(PageFormModel, TypedEntryPassesMaskAndTypeBeforeTheChangeEvent) {
  QSignalSpy errors(&form, &PageForm::itemError);
  std::vector<Value> heldDuringEvent;
  // Copies the item while the signal is being delivered; reading it after enterText returned would
  // not prove the order.
  QObject::connect(&form, &PageForm::itemChanged, [&](int row, const QString& name, const QString&) {
    heldDuringEvent.push_back(form.item(row, name));
  });
  QSignalSpy changes(&form, &PageForm::itemChanged);

  EXPECT_TRUE(form.enterText(1, u"nscxgsc"_s, u" 12.5"_s));
  ASSERT_EQ(changes.count(), 1);
  EXPECT_EQ(changes[0][1].toString(), u"nscxgsc"_s);
  // The signal carries the text as typed, with its leading blank, while the item holds the number
  // 12.5.
  EXPECT_EQ(changes[0][2].toString(), u" 12.5"_s);
  ASSERT_EQ(heldDuringEvent.size(), 1u);
  EXPECT_TRUE(heldDuringEvent[0].toDecimal().sameAs(Decimal::fromText(u"12.5")));

  // Refused: by the mask, by the column's scale, by not being a number.
  for (const QString& text : {u"12345678"_s, u"-1"_s, u"1.25"_s}) {
    EXPECT_FALSE(form.enterText(1, u"nscxgsc"_s, text)) << text.toStdString();
  }
  // Here no mask is involved: the column's scale of 1 rejects the second decimal.
  EXPECT_FALSE(form.enterText(1, u"nscxgsg"_s, u"1.25"_s));
  EXPECT_FALSE(form.enterText(1, u"nscxgsg"_s, u"x"_s));
  // Three refusals on nscxgsc and two on nscxgsg.
  EXPECT_EQ(errors.count(), 5);
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(form.item(1, u"nscxgsc"_s).toDecimal().sameAs(Decimal::fromText(u"12.5")));

  // Without a mask any number of the column's type, a sign included.
  EXPECT_TRUE(form.enterText(1, u"nscxgsg"_s, u"-3.5"_s));
  // Empty text is a valid entry and clears the item to NULL.
  EXPECT_TRUE(form.enterText(1, u"nscxgsc"_s, u""_s));
  EXPECT_TRUE(form.item(1, u"nscxgsc"_s).isNull());

  // Columns without an entry position and read-only forms take no typing.
  EXPECT_FALSE(form.enterText(1, u"nscxgsi"_s, u"1"_s));
  form.setReadOnly(true);
  EXPECT_FALSE(form.enterText(1, u"nscxgsg"_s, u"1"_s));
  // Typing where no entry is allowed returns false without itemError, so the count is still five.
  EXPECT_EQ(errors.count(), 5);
  EXPECT_TRUE(form.setItem(1, u"nscxgsg"_s, Decimal(4))) << "code still writes into a read-only form";
}

TEST_F(PageFormModel, ObjectsKeepTheirStateUntilTheDefinitionIsSetAgain) {
  QSignalSpy objects(&form, &PageForm::objectsChanged);
  EXPECT_EQ(form.objectText(u"c11"_s), u"15.1 生产性工时C"_s);
  form.setObjectText(u"c11"_s, u"10.1X维修次数"_s);
  form.setObjectVisible(u"zgs"_s, false);
  form.setObjectVisible(u"nosuch"_s, false);
  form.setObjectText(u"nosuch"_s, u"x"_s);
  // Only the two calls that name a layout object are reported; those for nosuch are ignored
  // without a signal.
  EXPECT_EQ(objects.count(), 2);
  EXPECT_FALSE(form.hasObject(u"nosuch"_s));
  EXPECT_FALSE(form.hasObject(u"nscxgsi"_s)) << "a column outside the layout is no object";
  EXPECT_EQ(form.objectText(u"c11"_s), u"10.1X维修次数"_s);
  EXPECT_FALSE(form.objectVisible(u"zgs"_s));
  EXPECT_TRUE(form.objectVisible(u"nscxgsc"_s));

  form.setItem(1, u"nscxgsc"_s, Decimal(1));
  // Setting even the same definition starts over: rows, replaced texts and hidden objects are all
  // reset.
  form.setDefinition(definition);
  EXPECT_EQ(form.rowCount(), 0);
  EXPECT_EQ(form.objectText(u"c11"_s), u"15.1 生产性工时C"_s);
  EXPECT_TRUE(form.objectVisible(u"zgs"_s));
}

// An inconsistent definition ends the program instead of returning an error. Each entry breaks one
// thing in an otherwise valid form, and the message must name that fault.
TEST(PageFormDefinitionCheck, RefusesDefinitionsThatDoNotHoldTogether) {
  struct Fault {
    const char* what;
    std::function<void(PageFormDefinition&)> apply;
    // EXPECT_DEATH takes this as a regular expression, hence the .* in the mask case.
    const char* named;  // what the program says as it stops
  };
  // For the field that reads itself, zgs is made to read c19, which already reads zgs, so the
  // cycle runs through two fields. Clearing the code tables leaves the column lbs pointing at a
  // missing one.
  const std::vector<Fault> faults = {
      {"unreadable expression", [](PageFormDefinition& d) { d.computed[0].expression = u"nscxgsc +"_s; },
       "zgs: expression"},
      {"unknown name", [](PageFormDefinition& d) { d.computed[0].expression = u"nscxgsc + nosuch"_s; },
       "reads the unknown name nosuch"},
      {"field reading itself", [](PageFormDefinition& d) { d.computed[0].expression = u"c19 + 1"_s; },
       "depends on itself"},
      {"unknown format", [](PageFormDefinition& d) { d.computed[0].format = u"0.00%"_s; }, "unknown display format"},
      {"unknown mask", [](PageFormDefinition& d) { d.columns[0].editMask = u"##-#"_s; },
       "nscxgsc has the unknown .*##-#"},
      {"unknown key", [](PageFormDefinition& d) { d.keyColumns = {u"nosuch"_s}; }, "key column nosuch"},
      {"update table without key", [](PageFormDefinition& d) { d.updateTable = u"hours"_s; },
       "update table without a key"},
      {"unknown code table", [](PageFormDefinition& d) { d.codeTables.clear(); }, "unknown code table"},
  };
  for (const Fault& fault : faults) {
    // A fresh definition for each fault keeps an earlier one from setting off the wrong message.
    PageFormDefinition d = hoursForm();
    fault.apply(d);
    PageForm form;
    // The statement runs in a child process, so the stop does not end the test run.
    EXPECT_DEATH(form.setDefinition(d), fault.named) << fault.what;
  }
}

// A small table of one's own, read by group and saved by (grp, k).
class PageFormDatabase : public testing::DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    // A skip or fatal failure in the base class only returns from that function, so it has to be
    // checked here before the connection is used.
    if (IsSkipped() || HasFatalFailure()) return;
    // Column types come from typeName so that the same statement fits each database the suite runs
    // on.
    ASSERT_GE(db().execute(u"CREATE TABLE t_items (grp %1, k %2, a %3, b %4, note %5)"_s.arg(
                  db().typeName(SqlType::Text, 2), db().typeName(SqlType::Text, 4), db().typeName(SqlType::Decimal, 1),
                  db().typeName(SqlType::Integer), db().typeName(SqlType::Text, 10))),
              0)
        << db().lastError().toStdString();
    insert("01", "A", "1.5", 10, "first");
    insert("01", "B", "2.5", 20, "second");
    insert("02", "C", "3.5", 30, "other");

    definition.name = u"items"_s;
    definition.sourceTable = u"t_items"_s;
    // Ties the column grp to the first value handed to retrieve, so 01 selects rows A and B.
    definition.arguments = {{u"grp"_s, u"g"_s}};
    definition.columns = {column(u"grp"_s, SqlType::Text), column(u"k"_s, SqlType::Text),
                          column(u"a"_s, SqlType::Decimal, 1), column(u"b"_s, SqlType::Integer),
                          column(u"note"_s, SqlType::Text)};
    // ratio does not exist in the table: its value comes from the constant, and as it is not
    // updatable it must never reach a save.
    FormColumn ratio = column(u"ratio"_s, SqlType::Decimal, 2);
    ratio.constant = u"0.00"_s;
    ratio.updatable = false;
    definition.columns.push_back(ratio);
    definition.updateTable = u"t_items"_s;
    // Both columns identify a row when saving, and both are updatable themselves, which is why the
    // form has to remember the key it retrieved.
    definition.keyColumns = {u"grp"_s, u"k"_s};
    form.setDefinition(definition);
    form.setConnection(&db());
  }
  void insert(const char* grp, const char* k, const char* a, int b, const char* note) {
    testing::insertRow(db(), u"t_items"_s,
                       {{u"grp"_s, grp},
                        {u"k"_s, k},
                        {u"a"_s, Decimal::fromText(QString::fromLatin1(a))},
                        {u"b"_s, b},
                        {u"note"_s, note}});
  }
  // The stored row as "a|b|note", read on a connection of its own.
  std::string stored(const char* k) {
    // A separate connection does not see uncommitted changes of the form's own, so callers commit
    // or roll back before they ask.
    auto second = openSecondConnection();
    auto row = second->selectRow(u"SELECT a, b, note FROM t_items WHERE k = ?"_s, {k});
    if (!row) return "missing";
    // The numbers go through Decimal to read alike on each database, and a NULL note comes out as
    // empty text: B2 with a cleared note reads 2.5|20| at first.
    return (decimalFromSql((*row)[0]).toString() + u'|' + decimalFromSql((*row)[1]).toString() + u'|' +
            textFromSql((*row)[2]))
        .toStdString();
  }
  PageFormDefinition definition;
  PageForm form;
};

TEST_P(PageFormDatabase, RetrievesTheRowsOfItsArguments) {
  ASSERT_EQ(form.retrieve({u"01"_s}), 2);
  EXPECT_EQ(form.item(1, u"note"_s).toText(), u"first"_s);
  EXPECT_TRUE(form.item(2, u"a"_s).toDecimal().sameAs(Decimal::fromText(u"2.5")));
  // The constant fills ratio without marking the form as modified.
  EXPECT_TRUE(form.item(2, u"ratio"_s).toDecimal().sameAs(Decimal(0)));
  EXPECT_FALSE(form.isModified());
  // No matching row is a valid result of 0, unlike the -1 of a database error, and the rows read
  // before are gone.
  EXPECT_EQ(form.retrieve({u"09"_s}), 0);
  EXPECT_EQ(form.rowCount(), 0);

  // A value stored with more digits than the column's scale (SQLite keeps
  // them) comes back at the declared scale.
  ASSERT_EQ(db().execute(u"UPDATE t_items SET a = 2.349 WHERE k = 'C'"_s), 1);
  ASSERT_EQ(form.retrieve({u"02"_s}), 1);
  // 2.349 is rounded to the column's scale of 1 on reading.
  EXPECT_EQ(form.item(1, u"a"_s).toDecimal().toString(), u"2.3"_s);
}

TEST_P(PageFormDatabase, ADatabaseErrorLeavesTheFormEmpty) {
  ASSERT_EQ(form.retrieve({u"01"_s}), 2);
  // Dropping the table makes the next retrieve fail while the form still holds two rows, which
  // must not remain as if they were current.
  ASSERT_GE(db().execute(u"DROP TABLE t_items"_s), 0);
  EXPECT_EQ(form.retrieve({u"01"_s}), -1);
  EXPECT_EQ(form.rowCount(), 0);
}

// Row A has its a changed here and its b changed elsewhere; both must survive, so a save may write
// only marked columns. Row B gets a new key and has to be found by the old one.
TEST_P(PageFormDatabase, SavesOnlyTheChangedColumnsByTheRetrievedKey) {
  ASSERT_EQ(form.retrieve({u"01"_s}), 2);
  // Behind the form's back, another user changes b of row A.
  auto other = openSecondConnection();
  ASSERT_EQ(other->execute(u"UPDATE t_items SET b = 99 WHERE k = 'A'"_s), 1);

  form.setItem(1, u"a"_s, Decimal::fromText(u"7.5"));
  // A display column, changed in the same row as a stored one, must stay out of the statement.
  form.setItem(1, u"ratio"_s, Decimal::fromText(u"0.25"));
  form.setItem(2, u"k"_s, u"B2"_s);
  form.setItem(2, u"note"_s, Value());
  // update neither begins nor commits; the caller holds the transaction and calls resetUpdate only
  // after the commit.
  ASSERT_TRUE(db().begin());
  ASSERT_EQ(form.update(), 1) << db().lastError().toStdString();
  ASSERT_TRUE(db().commit());
  form.resetUpdate();

  EXPECT_EQ(stored("A"), "7.5|99|first");
  EXPECT_EQ(stored("B"), "missing");
  EXPECT_EQ(stored("B2"), "2.5|20|");

  // After resetUpdate the new key is the one the next save looks for.
  form.setItem(2, u"b"_s, 21);
  // No transaction is open here, so the statement takes effect at once and the second connection
  // can see it.
  ASSERT_EQ(form.update(), 1);
  EXPECT_EQ(stored("B2"), "2.5|21|");
}

TEST_P(PageFormDatabase, AFormWithoutChangesSavesNothing) {
  ASSERT_EQ(form.retrieve({u"01"_s}), 2);
  auto other = openSecondConnection();
  ASSERT_EQ(other->execute(u"UPDATE t_items SET a = 9.5, note = 'theirs' WHERE k = 'A'"_s), 1);
  form.setItem(1, u"ratio"_s, Decimal(1));  // a display column is never saved
  EXPECT_FALSE(form.isModified());
  // Nothing to write counts as success, and the other user's 9.5 and note are left alone.
  EXPECT_EQ(form.update(), 1);
  EXPECT_EQ(stored("A"), "9.5|10|theirs");
}

TEST_P(PageFormDatabase, ARowDeletedUnderneathFailsTheSave) {
  ASSERT_EQ(form.retrieve({u"01"_s}), 2);
  auto other = openSecondConnection();
  ASSERT_EQ(other->execute(u"DELETE FROM t_items WHERE k = 'B'"_s), 1);
  form.setItem(2, u"b"_s, 5);
  // An update that finds no row under the retrieved key is a failure, not a silent success.
  EXPECT_EQ(form.update(), -1);
}

TEST_P(PageFormDatabase, AFailedSaveIsUndoneByTheRollbackAndCanBeRetried) {
  ASSERT_EQ(form.retrieve({u"01"_s}), 2);
  auto other = openSecondConnection();
  ASSERT_EQ(other->execute(u"DELETE FROM t_items WHERE k = 'B'"_s), 1);
  // Both rows are changed, but only row A still exists in the table.
  form.setItem(1, u"a"_s, Decimal(8));
  form.setItem(2, u"a"_s, Decimal(9));
  ASSERT_TRUE(db().begin());
  EXPECT_EQ(form.update(), -1);
  ASSERT_TRUE(db().rollback());
  // The rollback brings back 1.5 whatever the save had written for row A before it failed.
  EXPECT_EQ(stored("A"), "1.5|10|first");

  // The changes are still marked: once the row is back the same save goes through.
  ASSERT_EQ(other->execute(u"INSERT INTO t_items (grp, k, a, b, note) VALUES ('01', 'B', 2.5, 20, 'back')"_s), 1);
  ASSERT_TRUE(db().begin());
  // No resetUpdate was called after the failure, so the marks on both rows are still there and 8
  // and 9 are written now.
  EXPECT_EQ(form.update(), 1);
  ASSERT_TRUE(db().commit());
  EXPECT_EQ(stored("A"), "8|10|first");
  EXPECT_EQ(stored("B"), "9|20|back");
}

TEST_P(PageFormDatabase, NeverInsertsARow) {
  ASSERT_EQ(form.retrieve({u"09"_s}), 0);
  ASSERT_EQ(form.insertRow(), 1);
  form.setItem(1, u"ratio"_s, Decimal(1));
  // Only ratio was set, and a column that is not updatable does not count as a value to write.
  EXPECT_EQ(form.update(), 1) << "a new row without values to write is skipped";
  form.setItem(1, u"grp"_s, u"09"_s);
  form.setItem(1, u"k"_s, u"N"_s);
  // With grp and k set the new row has something to save, but a form only updates existing rows,
  // so the save fails and nothing is stored.
  EXPECT_EQ(form.update(), -1);
  EXPECT_EQ(stored("N"), "missing");
}

// The TEST_P bodies above run only through this instantiation, which supplies their parameter.
XL314_DATABASE_TEST_SUITE(PageFormDatabase);

}  // namespace
}  // namespace xl
