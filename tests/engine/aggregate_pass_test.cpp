#include "engine/aggregate_pass.h"

#include "support/small_table_fixture.h"

namespace xl {
namespace {

// A figure of the pass must equal what its own statement, "WHERE" all its
// conditions, gives: the database computes that statement for each case.
class AggregatePassTest : public testing::SmallTableTest {
protected:
  void SetUp() override {
    SmallTableTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_GE(db().execute(QStringLiteral("INSERT INTO t (k, n, c) VALUES (1, 2.50, 'a'), (2, NULL, 'a'), "
                                          "(3, 7, NULL), (4, -0.01, 'b'), (5, 0.1, 'b'), (6, NULL, NULL)")),
              0)
        << db().lastError().toStdString();
  }

  // The figure of `aggregate` over `from` where all `conditions` hold, as
  // its own statement gives it.
  std::string figureOf(const QString& aggregate, const QString& from, const std::vector<SqlFragment>& conditions) {
    SqlFragment where("1 = 1");
    for (const SqlFragment& c : conditions) where = where && c;
    const SqlFragment sql = SqlFragment(QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(aggregate, from)) + where;
    Decimal result = 99;
    EXPECT_TRUE(selectInto(db(), sql.text, sql.params, {result})) << db().lastError().toStdString();
    return result.isNull() ? "NULL" : result.toString().toStdString();
  }
  std::string own(const QString& aggregate, const std::vector<SqlFragment>& conditions) {
    return figureOf(aggregate, QStringLiteral("t"), conditions);
  }
};

std::string text(const Decimal& d) { return d.isNull() ? "NULL" : d.toString().toStdString(); }
std::string text(const Int& i) { return i.isNull() ? "NULL" : i.toString().toStdString(); }

// The same figures by conditions and by shape: the shape's keys decide
// every condition (c decides a, b and c IS NULL), and NULL keys group too.
TEST_P(AggregatePassTest, EveryFigureEqualsItsOwnStatement) {
  const SqlFragment a("c = 'a'"), b("c = 'b'"), big("n > 1"), some(QStringLiteral("k <= ?"), {4});
  const std::vector<std::vector<SqlFragment>> cases{{},       {a},    {b},       {big},  {a, big},
                                                    {b, big}, {some}, {some, a}, {a, b}, {SqlFragment("c IS NULL")}};
  const std::vector<QString> expressions{QStringLiteral("n"), QStringLiteral("n * k"), QStringLiteral("k")};
  const SqlFragment rows("FROM t WHERE k < 6");
  for (const bool byShape : {false, true}) {
    SCOPED_TRACE(byShape ? "by shape" : "by conditions");
    std::vector<Int> counts(cases.size());
    std::vector<std::vector<Decimal>> sums(cases.size(), std::vector<Decimal>(expressions.size(), Decimal(99)));
    AggregatePass pass =
        byShape ? AggregatePass(OwnRows(rows, RowShape{QStringLiteral("t"), {SqlFragment("c"), big, some}}))
                : AggregatePass(rows);
    for (size_t i = 0; i < cases.size(); ++i) {
      const AllOf all = cases[i].empty()       ? AllOf()
                        : cases[i].size() == 1 ? AllOf(cases[i][0])
                                               : AllOf{cases[i][0], cases[i][1]};
      pass.count(counts[i], all);
      for (size_t e = 0; e < expressions.size(); ++e) pass.sum(sums[i][e], SqlFragment(expressions[e]), all);
    }
    // A computed value that only figures with condition a sum (by
    // conditions computed on those rows alone).
    std::vector<Decimal> shared(3, Decimal(99));
    pass.sum(shared[0], "n * 2", a);
    pass.sum(shared[1], "n * 2", {a, big});
    pass.sum(shared[2], "n * 2", {some, a});
    ASSERT_TRUE(pass.run(db())) << db().lastError().toStdString();
    for (size_t i = 0; i < cases.size(); ++i) {
      std::vector<SqlFragment> where = cases[i];
      where.push_back(SqlFragment("k < 6"));
      EXPECT_EQ(text(counts[i]), own(QStringLiteral("count(*)"), where)) << "case " << i;
      for (size_t e = 0; e < expressions.size(); ++e)
        EXPECT_EQ(text(sums[i][e]), own(db().exactSum(expressions[e]), where)) << "case " << i << ", " << e;
    }
    const QString twice = db().exactSum(QStringLiteral("n * 2"));
    EXPECT_EQ(text(shared[0]), own(twice, {a, SqlFragment("k < 6")}));
    EXPECT_EQ(text(shared[1]), own(twice, {a, big, SqlFragment("k < 6")}));
    EXPECT_EQ(text(shared[2]), own(twice, {some, a, SqlFragment("k < 6")}));
  }
}

// A row of the shaped table that appears twice among the rows (a join that
// fans out) leaves its shapes without one class: the pass fails and keeps
// its targets.
TEST_P(AggregatePassTest, AShapedRowThatAppearsTwiceFailsThePass) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE u (k integer, c varchar(10))")), 0);
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO u (k, c) VALUES (1, 'x'), (1, 'y'), (2, 'x')")), 0);
  AggregatePass pass(
      OwnRows(SqlFragment("FROM t JOIN u ON u.k = t.k"), RowShape{QStringLiteral("t"), {SqlFragment("u.c")}}));
  Int count = 99;
  pass.count(count, SqlFragment("u.c = 'x'"));
  EXPECT_FALSE(pass.run(db()));
  EXPECT_EQ(text(count), "99");
  EXPECT_FALSE(db().lastError().isEmpty());
}

TEST_P(AggregatePassTest, APassWithoutFiguresRunsNoStatement) {
  int statements = 0;
  db().setStatementHook([&](const QString&) { ++statements; });
  EXPECT_TRUE(AggregatePass(SqlFragment("FROM no_such_table")).run(db()));
  db().setStatementHook({});  // the tear-down's statements run after `statements` is gone
  EXPECT_EQ(statements, 0);
}

// The checks of the columns n (decimal) and w (whole) of t, whose rows the
// namer names by k.
NumberChecks checksOfT() {
  return {QStringLiteral("t"),
          QStringLiteral("t"),
          {{QStringLiteral("n"), NumberKind::Decimal}, {QStringLiteral("w"), NumberKind::Whole}},
          [](SqlConnection& db, const SqlFragment& row) -> Status {
            const auto found = db.selectRow(QStringLiteral("SELECT k FROM t WHERE ") + row.text, row.params);
            if (!found) return {};
            return Failure{QStringLiteral("k = %1").arg(found->at(0).toString())};
          }};
}

// A checked value that is no number fails the pass, by conditions or by
// shape, whatever the figures' conditions make of its row, with the
// failure that the checks name its row by; without it the same pass
// succeeds.
TEST_P(AggregatePassTest, ACheckedValueThatIsNoNumberFailsThePassNamingItsRow) {
  const bool sqlite = GetParam() == Dialect::Sqlite;
  ASSERT_GE(db().execute(QStringLiteral("ALTER TABLE t ADD COLUMN w %1").arg(db().typeName(SqlType::Number))), 0);
  const std::vector<std::pair<const char*, QString>> faults{
      {"a decimal that is no number", sqlite ? QStringLiteral("n = 'abc'") : QStringLiteral("n = 'NaN'")},
      {"an infinity", sqlite ? QStringLiteral("n = 9e999") : QStringLiteral("w = '-Infinity'")},
      {"a whole number beyond 64 bits", QStringLiteral("w = 1e19")},
  };
  for (const auto& [what, fault] : faults) {
    for (const bool byShape : {false, true}) {
      SCOPED_TRACE(std::string(what) + (byShape ? ", by shape" : ", by conditions"));
      const SqlFragment rows("FROM t WHERE k < 6");
      auto run = [&] {
        AggregatePass pass = byShape ? AggregatePass(OwnRows(rows, RowShape{QStringLiteral("t"), {SqlFragment("c")}}))
                                     : AggregatePass(rows);
        Int count = 99;
        pass.count(count, SqlFragment("c = 'a'"));
        pass.checkNumbers(checksOfT());
        const bool read = pass.run(db());
        return std::pair{read, count};
      };
      ASSERT_GE(db().execute(QStringLiteral("UPDATE t SET n = 1, w = NULL WHERE k = 4")), 0);
      EXPECT_TRUE(run().first) << db().lastError().toStdString();
      ASSERT_GE(db().execute(QStringLiteral("UPDATE t SET %1 WHERE k = 4").arg(fault)), 0)
          << db().lastError().toStdString();
      const auto [read, count] = run();
      EXPECT_FALSE(read);
      EXPECT_EQ(text(count), "99");
      EXPECT_EQ(db().lastError(), QStringLiteral("k = 4"));
    }
  }
}

XL314_DATABASE_TEST_SUITE(AggregatePassTest);

// SQLite keeps a text that is no number as it was given, even in a numeric
// column (PostgreSQL refuses it): it fails a figure that sums it, and only
// such a figure.
class AggregatePassOnSqlite : public AggregatePassTest {};

TEST_P(AggregatePassOnSqlite, AValueThatIsNoNumberFailsOnlyTheFiguresThatSumIt) {
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO t (k, n, c) VALUES (9, 'abc', 'x')")), 0);
  Decimal taken = 99, other = 99;
  AggregatePass clean(SqlFragment("FROM t"));
  clean.sum(other, "n", SqlFragment("c = 'a'"));
  ASSERT_TRUE(clean.run(db())) << db().lastError().toStdString();
  EXPECT_EQ(text(other), own(db().exactSum(QStringLiteral("n")), {SqlFragment("c = 'a'")}));

  AggregatePass failing(SqlFragment("FROM t"));
  failing.sum(taken, "n", SqlFragment("c = 'x'"));
  EXPECT_FALSE(failing.run(db()));
  EXPECT_EQ(text(taken), "99");
}

// Rows attributed to their owners' classes by key give what the rows joined
// to their owners give: rows of an owner that the owner's pass does not
// take, of no owner, or with a NULL or text key count nowhere.
TEST_P(AggregatePassOnSqlite, RowsAttributedToTheirOwnersCountAsJoinedToThem) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE u (k integer, v numeric, c varchar(10))")), 0);
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO u (k, v, c) VALUES (5, 0.25, 'y'), (1, 1.5, 'x'), (1, 2, NULL), "
                                        "(2, 4, 'x'), (3, NULL, 'x'), (4, 8, 'y'), (6, 16, 'x'), (7, 32, 'x'), "
                                        "(NULL, 64, 'x'), ('a', 128, 'x')")),
            0);
  const SqlFragment a("t.c = 'a'"), b("t.c = 'b'"), big("t.n > 1"), x("u.c = 'x'");
  // The rows' own conditions, then their owners'.
  const std::vector<std::pair<std::vector<SqlFragment>, std::vector<SqlFragment>>> cases{
      {{}, {}}, {{x}, {}}, {{}, {a}}, {{x}, {a}}, {{x}, {b}}, {{SqlFragment("u.c IS NULL")}, {a, big}}};
  auto allOf = [](const std::vector<SqlFragment>& c) {
    return c.empty() ? AllOf() : c.size() == 1 ? AllOf(c[0]) : AllOf{c[0], c[1]};
  };
  // Owners classified by their conditions or by their shape.
  for (const bool byShape : {false, true}) {
    SCOPED_TRACE(byShape ? "owners by shape" : "owners by conditions");
    const SqlFragment ownerRows("FROM t WHERE t.k < 6");
    AggregatePass owners(byShape ? OwnRows(ownerRows, RowShape{QStringLiteral("t"), {SqlFragment("t.c"), big}})
                                       .keepingClassesBy(SqlFragment("t.k"))
                                 : OwnRows(ownerRows).keepingClassesBy(SqlFragment("t.k")));
    AggregatePass rows(AttributedRows{SqlFragment("FROM u"), SqlFragment("u.k"), owners});
    Decimal ownersSum = 99;
    owners.sum(ownersSum, "t.n", a);
    std::vector<Int> counts(cases.size());
    std::vector<std::vector<Decimal>> sums(cases.size(), std::vector<Decimal>(2, Decimal(99)));
    for (size_t i = 0; i < cases.size(); ++i) {
      rows.count(counts[i], allOf(cases[i].first), allOf(cases[i].second));
      rows.sum(sums[i][0], "u.v", allOf(cases[i].first), allOf(cases[i].second));
      rows.sum(sums[i][1], "u.v * 3", allOf(cases[i].first), allOf(cases[i].second));
    }
    ASSERT_TRUE(owners.run(db())) << db().lastError().toStdString();
    ASSERT_TRUE(rows.run(db())) << db().lastError().toStdString();
    EXPECT_EQ(text(ownersSum), own(db().exactSum(QStringLiteral("n")), {SqlFragment("c = 'a'"), "k < 6"}));
    auto joined = [&](const QString& aggregate, const std::vector<SqlFragment>& rowConditions,
                      const std::vector<SqlFragment>& ownerConditions) {
      std::vector<SqlFragment> conditions{SqlFragment("t.k < 6")};
      conditions.insert(conditions.end(), rowConditions.begin(), rowConditions.end());
      conditions.insert(conditions.end(), ownerConditions.begin(), ownerConditions.end());
      return figureOf(aggregate, QStringLiteral("t JOIN u ON u.k = t.k"), conditions);
    };
    for (size_t i = 0; i < cases.size(); ++i) {
      EXPECT_EQ(text(counts[i]), joined(QStringLiteral("count(*)"), cases[i].first, cases[i].second)) << "case " << i;
      EXPECT_EQ(text(sums[i][0]), joined(db().exactSum(QStringLiteral("u.v")), cases[i].first, cases[i].second))
          << "case " << i;
      EXPECT_EQ(text(sums[i][1]), joined(db().exactSum(QStringLiteral("u.v * 3")), cases[i].first, cases[i].second))
          << "case " << i;
    }
  }

  // Without its owner's classes a pass fails and keeps its targets.
  AggregatePass missing(OwnRows(SqlFragment("FROM no_such_table")).keepingClassesBy(SqlFragment("k")));
  AggregatePass orphans(AttributedRows{SqlFragment("FROM u"), SqlFragment("u.k"), missing});
  Int orphanCount = 99;
  orphans.count(orphanCount);
  EXPECT_FALSE(missing.run(db()));
  EXPECT_FALSE(orphans.run(db()));
  EXPECT_EQ(text(orphanCount), "99");
}

// Text keys match as SQLite's join matches them, by their bytes: not by
// case, not with a trailing blank; NULL matches nothing.
TEST_P(AggregatePassOnSqlite, RowsAttributedByTextKeysCountAsJoinedToThem) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE o2 (k varchar(10), c varchar(10))")), 0);
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE l2 (k varchar(10), v numeric)")), 0);
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO o2 (k, c) VALUES ('S1', 'a'), ('S2', 'b'), ('s3', 'a'), "
                                        "('', 'a'), ('S5', 'x'), (NULL, 'a')")),
            0);
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO l2 (k, v) VALUES ('S1', 1), ('S1', 2), ('S2', 4), ('S3', 8), "
                                        "('s3', 16), ('S1 ', 32), ('', 64), (NULL, 128), ('S5', 256), ('S9', 512)")),
            0);
  const SqlFragment a("o2.c = 'a'");
  AggregatePass owners(
      OwnRows(SqlFragment("FROM o2 WHERE o2.c <> 'x'")).keepingClassesBy(SqlFragment("o2.k"), KeyKind::Texts));
  AggregatePass lines(AttributedRows{SqlFragment("FROM l2"), SqlFragment("l2.k"), owners});
  Int all = 99, ofA = 99;
  Decimal sum = 99, sumOfA = 99;
  lines.count(all);
  lines.sum(sum, "l2.v");
  lines.count(ofA, {}, a);
  lines.sum(sumOfA, "l2.v", {}, a);
  ASSERT_TRUE(owners.run(db())) << db().lastError().toStdString();
  ASSERT_TRUE(lines.run(db())) << db().lastError().toStdString();
  auto joined = [&](const QString& aggregate, const QString& where) {
    return figureOf(aggregate, QStringLiteral("o2 JOIN l2 ON l2.k = o2.k"),
                    {SqlFragment("o2.c <> 'x'"), SqlFragment(where)});
  };
  EXPECT_EQ(text(all), joined(QStringLiteral("count(*)"), QStringLiteral("1 = 1")));
  EXPECT_EQ(text(sum), joined(db().exactSum(QStringLiteral("l2.v")), QStringLiteral("1 = 1")));
  EXPECT_EQ(text(ofA), joined(QStringLiteral("count(*)"), a.text));
  EXPECT_EQ(text(sumOfA), joined(db().exactSum(QStringLiteral("l2.v")), a.text));
  EXPECT_EQ(text(sum), "87");
}

// Rows linked to their owners through a table between them give what the
// three tables joined give: lines of no document, documents of no owner,
// of an owner that the pass does not take, or of one that fails the rows'
// owner rule (left out of the link's store), and NULL keys count nowhere.
// A key that two rows of the link (or of the owner) share fails the pass
// rather than counting its lines once where the join counts them twice.
TEST_P(AggregatePassOnSqlite, RowsLinkedThroughATableCountAsJoinedThroughIt) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE docs (d varchar(10), k integer)")), 0);
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE lines (d varchar(10), v numeric)")), 0);
  // Owners t: 1 'a', 2 'a', 3 NULL, 4 'b', 5 'b' taken (k < 6), 6 not.
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO docs (d, k) VALUES ('D2', 2), ('D1', 1), ('D4', 4), "
                                        "('D3', 3), ('D6', 6), ('D0', NULL), (NULL, 1), ('D9', 9), ('D5', 5)")),
            0);
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO lines (d, v) VALUES ('D1', 1), ('D2', 2), ('D1', 4), "
                                        "('D4', 8), ('D3', 16), ('D6', 32), ('D0', 64), (NULL, 128), ('D9', 256), "
                                        "('D5', 512), ('D7', 1024), ('d1', 2048), ('D4', NULL), ('D2', 4096)")),
            0);
  const SqlFragment a("t.c = 'a'"), b("t.c = 'b'"), big("t.n > 1"), cheap("lines.v < 10");
  const OwnerLink link{SqlFragment("FROM docs"), SqlFragment("docs.d"), KeyKind::Texts, SqlFragment("docs.k")};
  // The owner rule every line's owner meets, then the figures' own and owners' conditions.
  struct Case {
    SqlFragment rule;
    std::vector<SqlFragment> own, owners;
  };
  const std::vector<Case> cases{{{}, {}, {}},
                                {{}, {cheap}, {}},
                                {{}, {}, {a}},
                                {{}, {cheap}, {b}},
                                {b, {}, {}},
                                {b, {cheap}, {big}},
                                {SqlFragment("t.c IS NULL"), {}, {}}};
  auto allOf = [](const std::vector<SqlFragment>& c) { return c.empty() ? AllOf() : AllOf(c[0]); };
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE("case " + std::to_string(i));
    const Case& c = cases[i];
    AggregatePass owners(OwnRows(SqlFragment("FROM t WHERE t.k < 6")).keepingClassesBy(SqlFragment("t.k")));
    AggregatePass lines(LinkedRows{SqlFragment("FROM lines"), SqlFragment("lines.d"), owners, AllOf(c.rule), link});
    Int count = 99;
    Decimal sum = 99;
    lines.count(count, allOf(c.own), allOf(c.owners));
    lines.sum(sum, "lines.v", allOf(c.own), allOf(c.owners));
    ASSERT_TRUE(owners.run(db())) << db().lastError().toStdString();
    ASSERT_TRUE(lines.run(db())) << db().lastError().toStdString();
    std::vector<SqlFragment> conditions{SqlFragment("t.k < 6")};
    conditions.insert(conditions.end(), c.own.begin(), c.own.end());
    conditions.insert(conditions.end(), c.owners.begin(), c.owners.end());
    if (!c.rule.isEmpty()) conditions.push_back(c.rule);
    auto joined = [&](const QString& aggregate) {
      return figureOf(aggregate, QStringLiteral("t JOIN docs ON docs.k = t.k JOIN lines ON lines.d = docs.d"),
                      conditions);
    };
    EXPECT_EQ(text(count), joined(QStringLiteral("count(*)")));
    EXPECT_EQ(text(sum), joined(db().exactSum(QStringLiteral("lines.v"))));
  }

  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO docs (d, k) VALUES ('D4', 1)")), 0);
  AggregatePass owners(OwnRows(SqlFragment("FROM t WHERE t.k < 6")).keepingClassesBy(SqlFragment("t.k")));
  AggregatePass lines(LinkedRows{SqlFragment("FROM lines"), SqlFragment("lines.d"), owners, {}, link});
  Int count = 99;
  lines.count(count);
  ASSERT_TRUE(owners.run(db())) << db().lastError().toStdString();
  EXPECT_FALSE(lines.run(db()));
  EXPECT_EQ(text(count), "99");
  EXPECT_NE(db().lastError().indexOf(QStringLiteral("键不唯一")), -1) << db().lastError().toStdString();

  // An owner's key met twice (an owner joined to two rows) fails the owner.
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO t (k, n, c) VALUES (1, 0, 'z')")), 0);
  AggregatePass twice(OwnRows(SqlFragment("FROM t WHERE t.k < 6")).keepingClassesBy(SqlFragment("t.k")));
  AggregatePass items(AttributedRows{SqlFragment("FROM docs"), SqlFragment("docs.k"), twice});
  Decimal ownersSum = 99;
  twice.sum(ownersSum, "t.n");
  items.count(count);
  EXPECT_FALSE(twice.run(db()));
  EXPECT_EQ(text(ownersSum), "99");
}

// Rows attributed to owners, and the rows of a table between, are checked
// as a join reads them: an attributed row only where it has an owner, a
// link's row always (its key finds an owner only when it is a number).
TEST_P(AggregatePassOnSqlite, AttributedAndLinkedRowsAreCheckedAsAJoinReadsThem) {
  ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE u (k integer, n numeric, w real, d varchar(10))")), 0);
  ASSERT_GE(db().execute(QStringLiteral("INSERT INTO u (k, n, d) VALUES (1, 1, 'D1'), (9, 'abc', 'D9')")), 0);
  auto checksOfU = [] {
    NumberChecks checks = checksOfT();
    checks.table = checks.alias = QStringLiteral("u");
    checks.name = [](SqlConnection& db, const SqlFragment& row) -> Status {
      const auto found = db.selectRow(QStringLiteral("SELECT d FROM u WHERE ") + row.text, row.params);
      if (!found) return {};
      return Failure{QStringLiteral("d = %1").arg(found->at(0).toString())};
    };
    return checks;
  };
  auto attributed = [&] {
    AggregatePass owners(OwnRows(SqlFragment("FROM t WHERE t.k < 6")).keepingClassesBy(SqlFragment("t.k")));
    AggregatePass items(AttributedRows{SqlFragment("FROM u"), SqlFragment("u.k"), owners});
    Int count = 99;
    items.count(count);
    items.checkNumbers(checksOfU());
    return owners.run(db()) && items.run(db());
  };
  auto linked = [&] {
    AggregatePass owners(OwnRows(SqlFragment("FROM t WHERE t.k < 6")).keepingClassesBy(SqlFragment("t.k")));
    OwnerLink link{SqlFragment("FROM u"), SqlFragment("u.d"), KeyKind::Texts, SqlFragment("u.k"), checksOfU()};
    AggregatePass lines(LinkedRows{SqlFragment("FROM t l"), SqlFragment("l.c"), owners, {}, link});
    Int count = 99;
    lines.count(count);
    return owners.run(db()) && lines.run(db());
  };
  EXPECT_TRUE(attributed()) << db().lastError().toStdString();  // u's row 9 has no owner
  EXPECT_FALSE(linked());
  EXPECT_EQ(db().lastError(), QStringLiteral("d = D9"));
  ASSERT_GE(db().execute(QStringLiteral("UPDATE u SET k = 2 WHERE k = 9")), 0);
  EXPECT_FALSE(attributed());
  EXPECT_EQ(db().lastError(), QStringLiteral("d = D9"));
}

INSTANTIATE_TEST_SUITE_P(Databases, AggregatePassOnSqlite, ::testing::Values(Dialect::Sqlite), testing::dialectName);

}  // namespace
}  // namespace xl
