#include "insight/figure_rows.h"
#include "demo/demo_data.h"
#include "generation/statistics_fixture.h"
#include "model/database_catalogue.h"
#include "model/schema.h"
#include "platform/select_into.h"
#include "support/result_assertions.h"
#include "window/station_parameters.h"
#include "window/working_values_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <set>

namespace xl::testing {
namespace {

// The list behind every generated figure against the generation itself:
// the list's row count (a count) or the sum of its amounts (a sum) and its
// total equal the working value exactly.
class FigureRowsTest : public StatisticsTest {
protected:
  // A station whose rows test every rule at its edge: each order type and
  // flag, statuses and invoices, NULL and short order numbers, the end of the
  // period to the second, other stations, unlisted models and groups, work
  // items of every nature and NULL hours.
  void adversarialStation() {
    row("dxl002", {{"ccxh", "A"}, {"cybcx", "1"}});
    row("dxl002", {{"ccxh", "B"}, {"cybcx", "3"}});
    row("dxl002", {{"ccxh", "C"}, {"cybcx", "6"}});
    row("dxl002", {{"ccxh", "D"}, {"cybcx", "7"}});
    const char* types[] = {"0-", "1-", "2-", "3-", "4-", "5-", "6-", "7-", "8-", "9-"};
    const char* models[] = {"A", "B", "C", "D", "Z"};
    long long serial = 0;
    for (int t = 0; t < 10; ++t) {
      for (int variant = 0; variant < 6; ++variant) {
        ++serial;
        RepairOrder o{.nsxh = serial, .cwtdh = QString::fromLatin1(types[t]) + QString::number(serial)};
        o.cxlzt = QString::number(variant % 3 + 1);
        o.cfph = variant == 1 ? Value("F1") : variant == 4 ? Value("  ") : Value();
        o.lflbs = variant % 2;
        o.nhj = variant == 0 ? Value("0") : Value("100.10");
        o.lsb = variant == 2 ? 1 : 0;
        o.lsp = variant == 5 ? 1 : 0;
        o.djsrq = variant == 3 ? "2003-06-01 00:00:00" : variant == 4 ? "2003-05-31 23:59:59" : "2002-11-03 08:00:00";
        o.ndgsj = variant == 1 ? Value() : Value(QString::number(1.5 + t));
        o.nyhhgsf = "10.01";
        o.nbgf = variant == 5 ? Value("2.02") : Value();  // NULL in most rows: a sum over none is NULL
        o.nsgf = "1";
        o.ngfse = variant == 2 ? Value() : Value("0.30");
        o.nspgf = variant == 0 ? Value() : Value("5.05");
        o.nsplf = "7.70";
        o.nse = variant == 3 ? Value() : Value("1.10");
        o.nclse = "0.90";
        o.ccxh = models[(t + variant) % 5];
        order(o);
        const char* natures[] = {"1", "2", "3", nullptr};
        for (int n = 0; n < 3; ++n) {
          item({.nsxh = serial,
                .nxh = n + 1,
                .dpgrq = n == 2 ? "2003-06-01 08:00:00" : "2003-05-31 12:00:00",
                .cxz = natures[(variant + n) % 4] ? Value(natures[(variant + n) % 4]) : Value(),
                .nyxsj = n == 1 && variant == 2 ? Value() : Value("0.25")});
        }
      }
    }
    order({.nsxh = ++serial, .cwtdh = "2", .nyhhgsf = "1"});                // too short for a type
    order({.nsxh = ++serial, .cwtdh = {}, .ndgsj = "3"});                   // no order number
    order({.nsxh = ++serial, .cwtdh = "2-X", .ndgsj = "3", .cgsh = "02"});  // another station
    partsRows(serial);
  }

#if defined(__GNUC__) && !defined(__clang__)
// GCC 12 at -O2 takes the empty decimal of a Value that holds no number for
// read when the rows' initialiser lists move their Values (through
// std::variant and std::optional): a false -Wmaybe-uninitialized.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
  // The parts business of the station beside another's: sales orders of
  // every settlement, served by no, one or two issue documents of the
  // station or only by another station's, paid on either side of the period
  // end; their lines; issue lines of repair orders 1 to `orders`; stock; and
  // purchase orders dated on either side of both period bounds. Amounts,
  // quantities and prices are NULL here and there.
  void partsRows(long long orders) {
    const char* methods[] = {"1", "2", "2", nullptr, "3"};
    const char* invoices[] = {"F1", "  ", nullptr};
    const char* paid[] = {"2003-05-31 23:59:59", "2003-06-01 00:00:00", "2002-12-01 08:00:00"};
    for (int n = 0; n < 30; ++n) {
      const QString number = QStringLiteral("S%1").arg(n);
      sale({.cxsdh = number,
            .nje = n % 7 == 4 ? Value() : Value(QStringLiteral("%1.25").arg(100 + n)),
            .nse = n % 11 == 3 ? Value() : Value("1.10"),
            .lflbs = n % 3 == 2 ? Value() : Value(n % 2),
            .cjsfs = methods[n % 5] ? Value(methods[n % 5]) : Value(),
            .cfph = invoices[n / 5 % 3] ? Value(invoices[n / 5 % 3]) : Value(),
            .dfkrq = paid[n % 3],
            .cgsh = n == 29 ? QStringLiteral("02") : QStringLiteral("01")});
      const int documents = n % 4;  // none, one, two, or one of another station
      for (int d = 0; d < (documents == 2 ? 2 : documents == 0 ? 0 : 1); ++d)
        row("dbj028", {{"cgsh", documents == 3 ? "02" : "01"},
                       {"crcdh", QStringLiteral("X%1-%2").arg(number).arg(d)},
                       {"cdydh", number}});
      for (int l = 1; l <= 2; ++l)
        row("dbj034", {{"cxsdh", number},
                       {"nxh", l},
                       {"cbjbh", QStringLiteral("P%1").arg(l)},
                       {"nxssl", l == 2 && n % 3 == 0 ? Value() : Value(l)},
                       {"ncbdj", n % 5 == 1 ? Value() : "12.34"}});
    }
    for (long long o = 1; o <= orders; ++o) {
      const QString document = QStringLiteral("R%1").arg(o);
      row("dbj028", {{"cgsh", "01"}, {"crcdh", document}, {"nsxh", o}});
      for (int l = 1; l <= 2; ++l)
        row("dbj029",
            {{"crcdh", document}, {"nxh", l}, {"cbjbh", "P1"}, {"ncbdj", o % 4 == 0 ? Value() : "3.33"}, {"nrcsl", l}});
    }
    row("dbj028", {{"cgsh", "01"}, {"crcdh", "R-none"}});  // serves no repair order
    row("dbj029", {{"crcdh", "R-none"}, {"nxh", 1}, {"ncbdj", "99"}, {"nrcsl", 1}});
    const struct {
      const char* station;
      const char* store;
      const char* part;
      Value price, quantity;
    } stock[] = {{"01", "W1", "P1", "10.50", 3},
                 {"01", "W2", "P1", "10.50", 1},
                 {"01", "W1", "P2", {}, 2},
                 {"01", "W1", "P3", "4.40", {}},
                 {"02", "W1", "P9", "100", 100}};
    for (const auto& k : stock)
      row("dbj030",
          {{"cgsh", k.station}, {"cckbh", k.store}, {"cbjbh", k.part}, {"ndj", k.price}, {"nkcsl", k.quantity}});
    const char* ordered[] = {"2003-04-30 23:59:59", "2003-05-01 00:00:00", "2003-05-31 23:59:59", "2003-06-01 00:00:00",
                             nullptr};
    for (int p = 0; p < 6; ++p)
      row("dbj022", {{"cgsh", p == 5 ? "02" : "01"},
                     {"cdddh", QStringLiteral("D%1").arg(p)},
                     {"dddrq", ordered[p % 5] ? Value(ordered[p % 5]) : Value()}});
  }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

  // The figures of `c`, their rows with the columns the test database has.
  std::vector<GeneratedFigure> figuresOf(const ReportContext& c) {
    const Result<DatabaseCatalogue> catalogue = DatabaseCatalogue::read(db());
    EXPECT_TRUE(succeeded(catalogue));
    return catalogue ? generatedFigures(c, RowKinds(*catalogue)) : std::vector<GeneratedFigure>();
  }

  // Generates with the settings of the fixture and compares each figure.
  void expectListsEqualTheGeneration(const std::string& what) {
    ReportContext c = context();
    wf_get11(c);
    const QJsonObject json = QJsonDocument::fromJson(workingValuesJson(values)).object();
    const std::vector<GeneratedFigure> figures = figuresOf(c);
    ASSERT_FALSE(figures.empty());
    for (const GeneratedFigure& figure : figures) {
      const std::string where = what + " " + figure.name.toStdString();
      const Decimal expected = workingValue(json, figure.name);
      if (!expected.isZero()) {
        ++nonZeroFigures;
        nonZeroNames.insert(figure.name);
      }
      // Each part's rows, read in small pages (the paging is part of the
      // test): their count, or the sums of their measures combined.
      Decimal listed = 0;
      for (const FigurePart& part : figure.parts) {
        GeneratedFigure single = figure;
        single.parts = {part};
        FigureRowReader reader(db(), single);
        long long rows = 0;
        std::vector<Decimal> sums(part.measures.size());
        while (!reader.atEnd()) {
          const auto page = reader.next(7);
          ASSERT_TRUE(page) << reader.error().toStdString();
          for (const FigureRow& row : *page) {
            ++rows;
            for (size_t k = 0; k < sums.size(); ++k)
              if (!row.measures[k].isNull()) sums[k] = nullToZero(sums[k]) + row.measures[k];
          }
        }
        for (Decimal& sum : sums) sum = sum.rounded(kReadFractionDigits);  // as the generation reads a sum
        listed = listed + nullToZero(part.measures.empty() ? Decimal(rows) : part.combined(sums));
      }
      EXPECT_EQ(text(listed), text(expected)) << where;
      const Result<Decimal> total = figureTotal(db(), figure);
      ASSERT_TRUE(succeeded(total));
      EXPECT_EQ(text(*total), text(expected)) << where;
    }
  }

  // A working value by name, an element of a group array as "ii_jdjd[3]".
  static Decimal workingValue(const QJsonObject& json, const QString& name) {
    static const QRegularExpression element(QStringLiteral("^(\\w+)\\[(\\d)\\]$"));
    const QRegularExpressionMatch match = element.match(name);
    const QJsonValue value =
        match.hasMatch() ? json[match.captured(1)].toArray().at(match.captured(2).toInt() - 1) : json[name];
    EXPECT_FALSE(value.isUndefined()) << name.toStdString();
    return value.isString() ? Decimal::fromText(value.toString()) : Decimal(value.toInteger());
  }

  void generateEveryWay() {
    for (int reportType : {0, 1}) {
      for (int method : {0, 1}) {
        for (bool finance : {false, true}) {
          for (int taxInclusive : {0, 1}) {
            const WorkingValues fresh = values;
            values.ii_bs = reportType;
            values.ii_jsff = method;
            values.ii_xc = taxInclusive;
            values.ii_xj = taxInclusive;
            host.gb_cwaz = finance;
            expectListsEqualTheGeneration("type " + std::to_string(reportType) + " method " + std::to_string(method) +
                                          (finance ? " finance" : "") + (taxInclusive ? " tax-inclusive" : ""));
            values = fresh;
          }
        }
      }
    }
  }

  // The demo station of May 2003 with `orders` orders and the columns of
  // `form`, in place of the fixture's tables.
  void demoStation(SchemaColumns form, int orders) {
    DemoDataOptions options;
    options.orders = orders;
    options.year = 2003;
    options.month = 5;
    options.columns = form;
    // The demo data go into an empty database: the fixture's tables go first
    // (by their unqualified names, which stand for the test's own schema).
    ASSERT_GE(db().execute("DROP VIEW v_xl314"), 0);
    for (const TableDefinition* table : schemaTables())
      ASSERT_GE(db().execute("DROP TABLE " + table->name), 0) << table->name.toStdString();
    ASSERT_TRUE(succeeded(createDemoDatabase(db(), options)));
    ReportContext c = context();
    readStationParameters(c);
    values.is_qsrq = QStringLiteral("2003/05/01");
    values.is_jzrq = QStringLiteral("2003/05/31");
  }

  // Each list read in pages of a few sizes against the list read whole in
  // one statement: the same rows in the same order. Counts the lists that
  // have rows equal in every column and rows with an empty cell, so that the
  // test knows it met them.
  void expectPagesReadTheWholeList(const std::vector<GeneratedFigure>& figures) {
    for (const GeneratedFigure& figure : figures) {
      const auto texts = [&](const FigureRow& row) {
        QStringList t = figureRowTexts(figure, row);
        for (const Decimal& measure : row.measures) t << QString::fromStdString(text(measure));
        return t.join(u'|');
      };
      QStringList whole;
      FigureRowReader all(db(), figure);
      ASSERT_TRUE(all.readAll([&](const FigureRow& row) { whole << texts(row); })) << all.error().toStdString();
      for (int size : {1, 2, 3, 7}) {
        FigureRowReader reader(db(), figure);
        QStringList paged;
        while (!reader.atEnd()) {
          const auto page = reader.next(size);
          ASSERT_TRUE(page) << reader.error().toStdString();
          ASSERT_LE(static_cast<int>(page->size()), size);
          for (const FigureRow& row : *page) paged << texts(row);
        }
        EXPECT_EQ(paged, whole) << figure.name.toStdString() << " in pages of " << size;
      }
      for (qsizetype i = 1; i < whole.size(); ++i)
        if (whole.at(i) == whole.at(i - 1)) listsWithEqualRows.insert(figure.name);
      for (const QString& row : whole)
        if (row.startsWith(u'|') || row.contains(QStringLiteral("||"))) listsWithEmptyCells.insert(figure.name);
    }
  }

  std::set<QString> listsWithEqualRows;
  std::set<QString> listsWithEmptyCells;
  int nonZeroFigures = 0;  // the lists that are not empty, so that the test compares something
  std::set<QString> nonZeroNames;
};

TEST_P(FigureRowsTest, EveryListEqualsItsFigureOnAnAdversarialStation) {
  adversarialStation();
  generateEveryWay();
  EXPECT_GT(nonZeroFigures, 100);
  for (const char* parts : {"id_bjlse", "id_bjcgcb", "id_wxcgcb", "id_bjkcje", "id_kcpz", "id_dhcs"})
    EXPECT_TRUE(nonZeroNames.contains(QString::fromLatin1(parts))) << parts;
}

TEST_P(FigureRowsTest, EveryListEqualsItsFigureOnTheDemoStation) {
  demoStation(SchemaColumns::All, 400);
  generateEveryWay();
  EXPECT_GT(nonZeroFigures, 100);
}

// A dealer database with only the columns the report requires: the lists
// leave out what it lacks and, where the keys that order them are missing,
// still read every row once in pages.
TEST_P(FigureRowsTest, EveryListEqualsItsFigureWhereTheDatabaseHasOnlyTheRequiredColumns) {
  demoStation(SchemaColumns::Required, 200);
  generateEveryWay();
  EXPECT_GT(nonZeroFigures, 100);
  const std::vector<GeneratedFigure> figures = figuresOf(context());
  const auto headers = [&](const char* name) { return figureRowHeaders(*findFigure(figures, name)).join(u' '); };
  EXPECT_EQ(headers("id_bjkcje"), QStringLiteral("库存数量 单价 计入数"));
  EXPECT_EQ(headers("id_kcpz"), QStringLiteral("服务站 计入数"));
  EXPECT_EQ(headers("id_dhcs"), QStringLiteral("订货日期 计入数"));
  EXPECT_FALSE(headers("id_wxcgcb").contains(QStringLiteral("备件编号")));
  EXPECT_FALSE(headers("id_nxgs").contains(QStringLiteral("项目")));
}

// Pages go on after the keys of the last row read: on the station's
// lists, ordered by keys that tell the rows apart, with NULL here and
// there in other columns.
TEST_P(FigureRowsTest, PagesReadTheWholeListInOrder) {
  adversarialStation();
  for (int reportType : {0, 1}) {
    values.ii_bs = reportType;
    expectPagesReadTheWholeList(figuresOf(context()));
  }
  EXPECT_FALSE(listsWithEmptyCells.empty());
}

// Without the key columns the lists are ordered by every column: rows that
// equal in all of them, and NULL in the columns that order them, are read
// once each in pages too.
TEST_P(FigureRowsTest, PagesReadTheWholeListWhereRowsShareTheirKeysOrHaveNone) {
  demoStation(SchemaColumns::Required, 40);
  for (int copy = 0; copy < 3; ++copy) {
    row("dbj030", {{"cgsh", "01"}, {"nkcsl", 2}, {"ndj", "10.50"}});
    row("dbj030", {{"cgsh", "01"}, {"nkcsl", Value()}, {"ndj", "10.50"}});
    row("dbj030", {{"cgsh", "01"}, {"nkcsl", 2}, {"ndj", Value()}});
    row("dbj022", {{"cgsh", "01"}, {"dddrq", "2003-05-20 10:00:00"}});
  }
  for (int reportType : {0, 1}) {
    values.ii_bs = reportType;
    expectPagesReadTheWholeList(figuresOf(context()));
  }
  for (const char* list : {"id_bjkcje", "id_kcpz", "id_dhcs"})
    EXPECT_TRUE(listsWithEqualRows.contains(QString::fromLatin1(list))) << list;
  EXPECT_TRUE(listsWithEmptyCells.contains(QStringLiteral("id_bjkcje")));
}

TEST_P(FigureRowsTest, DatabaseErrorWhileListingIsReported) {
  values.ii_bs = 1;
  const std::vector<GeneratedFigure> figures = figuresOf(context());
  ASSERT_GE(db().execute("DROP TABLE dxl014"), 0);
  FigureRowReader reader(db(), *findFigure(figures, "ii_nx"));
  EXPECT_FALSE(reader.next(10));
  EXPECT_FALSE(reader.error().isEmpty());
  const Result<Decimal> total = figureTotal(db(), *findFigure(figures, "ii_nx"));
  ASSERT_FALSE(total);
  EXPECT_TRUE(total.message().contains("10.6")) << total.message().toStdString();
}

// The total a reader carries over the rows it has read, whole or in pages,
// is the figure as the generation computes it, on the station's lists with
// NULL sums, signed measures and empty parts.
TEST_P(FigureRowsTest, ReadersTotalIsTheFigure) {
  adversarialStation();
  for (int reportType : {0, 1}) {
    for (int method : {0, 1}) {
      values.ii_bs = reportType;
      values.ii_jsff = method;
      for (const GeneratedFigure& figure : figuresOf(context())) {
        const Result<Decimal> expected = figureTotal(db(), figure);
        ASSERT_TRUE(succeeded(expected));
        FigureRowReader whole(db(), figure);
        ASSERT_TRUE(whole.readAll([](const FigureRow&) {})) << whole.error().toStdString();
        FigureRowReader paged(db(), figure);
        while (!paged.atEnd()) ASSERT_TRUE(paged.next(5)) << paged.error().toStdString();
        for (const FigureRowReader* reader : {&whole, &paged})
          EXPECT_EQ(text(reader->total()), text(*expected)) << figure.name.toStdString() << " type " << reportType;
      }
    }
  }
}

// A summed value that is no number fails the read of the list, naming it,
// as it fails the figure's sum; a list that does not sum it reads on.
TEST_P(FigureRowsTest, ValueThatIsNoNumberFailsTheRead) {
  adversarialStation();
  values.ii_bs = 1;
  values.ii_jsff = 1;  // the hours come from the work items
  const std::vector<GeneratedFigure> figures = figuresOf(context());
  std::vector<const GeneratedFigure*> itemHours;
  for (const GeneratedFigure& figure : figures) {
    long long rows = 0;
    FigureRowReader reader(db(), figure);
    ASSERT_TRUE(reader.readAll([&](const FigureRow&) { ++rows; }));
    const bool summed = std::any_of(figure.parts.begin(), figure.parts.end(), [](const FigurePart& part) {
      return std::any_of(part.measures.begin(), part.measures.end(),
                         [](const Measure& m) { return m.expression.text == u"i.nyxsj"; });
    });
    if (summed && rows > 0) itemHours.push_back(&figure);
  }
  ASSERT_FALSE(itemHours.empty());
  ASSERT_GE(db().execute("UPDATE dxl014 SET nyxsj = 'NaN'"), 0);
  for (const GeneratedFigure* figure : itemHours) {
    FigureRowReader reader(db(), *figure);
    EXPECT_FALSE(reader.readAll([](const FigureRow&) {})) << figure->name.toStdString();
    EXPECT_TRUE(reader.error().contains(QStringLiteral("i.nyxsj 的值 \"NaN\" 不是数字")))
        << reader.error().toStdString();
    EXPECT_FALSE(figureTotal(db(), *figure)) << figure->name.toStdString();
  }
  FigureRowReader counted(db(), *findFigure(figures, "ii_nx"));
  EXPECT_TRUE(counted.readAll([](const FigureRow&) {})) << counted.error().toStdString();
}

XL314_DATABASE_TEST_SUITE(FigureRowsTest);

}  // namespace
}  // namespace xl::testing
