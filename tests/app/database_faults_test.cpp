#include "app/current_month_generation.h"
#include "model/schema.h"
#include "support/database_test.h"
#include "support/report_rows.h"
#include "support/source_rows.h"
#include "window/working_values_json.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace xl::testing {
namespace {

// Another program on a SQLite file, through SQLite's plain connection.
class RawSqlite {
public:
  explicit RawSqlite(const QString& file) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    EXPECT_TRUE(db.open());
  }
  ~RawSqlite() {
    QSqlDatabase::database(name_).close();
    QSqlDatabase::removeDatabase(name_);
  }
  // Takes the write lock that keeps every reader out, until destroyed.
  void lockExclusively() {
    QSqlQuery query(QSqlDatabase::database(name_));
    EXPECT_TRUE(query.exec(QStringLiteral("BEGIN EXCLUSIVE"))) << query.lastError().text().toStdString();
  }

private:
  QString name_ = QStringLiteral("other-program");
};

// A station "01" whose current month is May 2003: a profile, the repair
// parameters, the month's record, two settled orders and a parts sale.
class DatabaseFaults : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    createTables();
    insertProfile(db(), {{"lbs", 1}, {"nywjd", 2}});
    insertRow(db(), "dxl018", {{"cgsh", "01"}, {"ljsff", 0}, {"lxchs", 0}, {"ngfsl", 6}});
    insertRecord(db(), "2003", "05", {{"ngzr", 20}});
    insertOrder(db(), {.nsxh = 1, .cwtdh = "2-01", .nhj = "120.50", .ndgsj = "1.5"});
    insertOrder(db(), {.nsxh = 2, .cwtdh = "3-02", .nhj = "80.00", .ndgsj = "2.0"});
    insertSale(db(), {.cxsdh = "S1", .nje = "300.00", .nse = "30.00", .lflbs = 1});
    second = openSecondConnection();
    ASSERT_TRUE(second);
  }
  void TearDown() override {
    if (second) db().setStatementHook({});
    otherProgram.reset();
    second.reset();
    DatabaseTest::TearDown();
  }

  // What the generate command does after its options: the schema check of
  // the session, then the generation; the exit code and what it writes to
  // standard error.
  std::pair<int, QString> generate(SqlConnection& on) {
    if (const Status schema = hasSchema(on); !schema) return {1, schema.message()};
    QString notices;
    QTextStream stream(&notices);
    const std::optional<WorkingValues> values = generateCurrentMonth(defaultHostValues(QDate(2003, 5, 20)), on, stream);
    stream.flush();
    return {values ? 0 : 1, values ? workingValuesJson(*values) : notices};
  }

  // Every row of every table, read through the second connection (or the
  // first while there is none).
  QString contents() {
    SqlConnection& witness = second ? *second : db();
    QString text;
    for (const TableDefinition* table : schemaTables()) {
      const auto rows = witness.selectRows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table->name));
      if (!rows) return QStringLiteral("unreadable: ") + witness.lastError();
      for (const auto& row : *rows)
        for (const QVariant& v : row) text += v.toString() + u'|';
    }
    return text;
  }

  // Calls `act` once, before the `occurrence`-th statement of `db()` whose
  // text contains `marker`.
  void before(const QString& marker, std::function<void()> act, int occurrence = 1) {
    db().setStatementHook([marker, act = std::move(act), occurrence, seen = 0](const QString& sql) mutable {
      if (sql.contains(marker) && ++seen == occurrence) act();
    });
  }

  std::unique_ptr<SqlConnection> second;
  std::unique_ptr<RawSqlite> otherProgram;
};

// Each fault of the database gives exit status 1 and a message that names
// it, not a report, and leaves the database as it was.
TEST_P(DatabaseFaults, EachFaultIsAnErrorThatNamesIt) {
  const bool postgres = GetParam() == Dialect::Postgres;
  struct Case {
    const char* what;
    std::function<bool()> applies;
    std::function<void()> arrange;  // on the second connection or the hook
    QStringList named;              // parts of the message
  };
  auto sql = [this](const QString& statement) {
    ASSERT_GE(second->execute(statement), 0) << statement.toStdString() << ": " << second->lastError().toStdString();
  };
  const std::vector<Case> cases{
      {"lock held by another program while the generation runs",
       [] { return true; },
       [&, postgres] {
         if (!postgres) {
           // In WAL mode a writer never holds up a reader: the lock can only
           // stop a database that keeps its rollback journal, as a file does
           // that cannot switch to WAL. Another program, not this one's
           // connection (which would switch it back), then takes the lock.
           second.reset();
           ASSERT_GE(db().execute(QStringLiteral("PRAGMA journal_mode = DELETE")), 0);
           otherProgram = std::make_unique<RawSqlite>(db().target());
         }
         before(QStringLiteral("BEGIN"), [&, postgres] {
           if (!postgres) return otherProgram->lockExclusively();
           sql(QStringLiteral("BEGIN"));
           sql(QStringLiteral("LOCK TABLE dxl013 IN ACCESS EXCLUSIVE MODE"));
         });
       },
       {QStringLiteral("数据库被其他程序锁定")}},
      {"server connection ended while the generation runs",
       [postgres] { return postgres; },
       [&] {
         const auto pid = db().selectRow(QStringLiteral("SELECT pg_backend_pid()"));
         ASSERT_TRUE(pid);
         before(QStringLiteral("dxl014"), [&, pid = pid->at(0)] {
           sql(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(pid.toLongLong()));
         });
       },
       {QStringLiteral("与数据库的连接已断开")}},
      {"column missing from a source table",
       [] { return true; },
       [&] { sql(QStringLiteral("ALTER TABLE dxl013 DROP COLUMN nhj")); },
       {QStringLiteral("dxl013 缺少列 nhj")}},
      {"database pages overwritten", [postgres] { return !postgres; }, [] {}, {QStringLiteral("数据库文件已损坏")}},
      {"text in a number column",
       [postgres] { return !postgres; },
       [&] { sql(QStringLiteral("UPDATE dxl013 SET nhj = 'abc' WHERE nsxh = 2")); },
       {QStringLiteral("dxl013"), QStringLiteral("nsxh = 2"), QStringLiteral("nhj"), QStringLiteral("不是数字")}},
      {"infinity in a number column",
       [] { return true; },
       [&, postgres] {
         sql(postgres ? QStringLiteral("UPDATE dxl018 SET lxchs = 'Infinity'")
                      : QStringLiteral("UPDATE dxl013 SET nhj = 9e999 WHERE nsxh = 1"));
       },
       {postgres ? QStringLiteral("dxl018") : QStringLiteral("dxl013"),
        postgres ? QStringLiteral("lxchs") : QStringLiteral("nhj"), QStringLiteral("不是数字")}},
      {"count beyond 64 bits",
       [] { return true; },
       [&, postgres] {
         sql(postgres ? QStringLiteral("UPDATE dxl018 SET lxchs = 1e30")
                      : QStringLiteral("UPDATE dxl022 SET nywjd = 1e30"));
       },
       {postgres ? QStringLiteral("lxchs") : QStringLiteral("nywjd"), QStringLiteral("cgsh = 01"),
        QStringLiteral("超出整数范围")}},
  };
  for (const Case& c : cases) {
    if (!c.applies()) continue;
    SCOPED_TRACE(c.what);
    // Each case starts from the fixture's station in a fresh database.
    restart();
    ASSERT_FALSE(HasFatalFailure());
    c.arrange();
    ASSERT_FALSE(HasFatalFailure());
    SqlConnection* reader = &db();
    std::unique_ptr<SqlConnection> reopened;
    QByteArray fileBefore;
    if (QString(c.what) == u"database pages overwritten") {
      // The pages of the repair orders and their items get random bytes; a
      // fresh connection then reads the damaged file.
      const QString file = second->target();
      const auto pageSize = db().selectRow(QStringLiteral("PRAGMA page_size"));
      const auto pages =
          db().selectRows(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE tbl_name IN ('dxl013', 'dxl014')"));
      ASSERT_TRUE(pageSize && pages);
      ASSERT_GE(db().execute(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")), 0);
      second.reset();
      QFile damaged(file);
      ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
      QByteArray bytes = damaged.readAll();
      const qsizetype size = pageSize->at(0).toInt();
      for (const auto& page : *pages)
        for (qsizetype i = (page.at(0).toInt() - 1) * size; i < page.at(0).toInt() * size && i < bytes.size(); ++i)
          bytes[i] = static_cast<char>(QRandomGenerator::global()->bounded(256));
      damaged.seek(0);
      damaged.write(bytes);
      damaged.close();
      fileBefore = bytes;
      reopened = openSecondConnection();
      ASSERT_TRUE(reopened);
      reader = reopened.get();
    }
    const QString before = fileBefore.isEmpty() ? contents() : QString();
    const auto [exitCode, message] = generate(*reader);
    db().setStatementHook({});
    EXPECT_EQ(exitCode, 1) << message.left(300).toStdString();
    for (const QString& part : c.named) EXPECT_TRUE(message.contains(part)) << message.toStdString();
    if (!fileBefore.isEmpty()) {
      QFile file(reader->target());
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      EXPECT_EQ(file.readAll(), fileBefore);
      continue;
    }
    if (postgres) second->execute(QStringLiteral("ROLLBACK"));
    if (otherProgram) {
      otherProgram.reset();
      second = openSecondConnection();
    }
    EXPECT_EQ(contents(), before);
  }
}

// Orders that another program inserts between two statements of a
// generation, after the counts and before the hours, are not seen by any of
// its figures: the report reads the database as it was when its read began.
TEST_P(DatabaseFaults, AGenerationReadsOneSnapshot) {
  const auto [code, alone] = generate(db());
  ASSERT_EQ(code, 0) << alone.toStdString();

  int inserts = 0;
  before(
      QStringLiteral("FROM dxl013 o"),
      [&] {
        for (long long n = 10; n < 15; ++n) {
          insertOrder(*second, {.nsxh = n, .cwtdh = "2-99", .nhj = "50.00", .ndgsj = "1.0"});
          insertSale(*second, {.cxsdh = QStringLiteral("T%1").arg(n), .nje = "10.00", .nse = "1.00", .lflbs = 1});
          ++inserts;
        }
      },
      2);
  const auto [during, meanwhile] = generate(db());
  ASSERT_EQ(during, 0) << meanwhile.toStdString();
  EXPECT_EQ(inserts, 5);
  EXPECT_EQ(meanwhile, alone);

  // The orders do change the figures of the next generation.
  const auto [after, later] = generate(db());
  ASSERT_EQ(after, 0);
  EXPECT_NE(later, alone);
}

XL314_DATABASE_TEST_SUITE(DatabaseFaults);

}  // namespace
}  // namespace xl::testing
