#include "engine/read_workers.h"

#include "support/database_test.h"

#include <set>
#include <string>

namespace xl::testing {
namespace {

// A read with workers over a table t of one row, as a report's read has it
// (ReportRead): a recorded read transaction, the workers, and the workers
// made the connection's for the read's length.
class ReadWorkersTest : public DatabaseTest {
protected:
  void SetUp() override {
    DatabaseTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_GE(db().execute(QStringLiteral("CREATE TABLE t (x INTEGER)")), 0) << db().lastError().toStdString();
    ASSERT_GE(db().execute(QStringLiteral("INSERT INTO t VALUES (1)")), 0);
    second = openSecondConnection();
    ASSERT_TRUE(second);
  }
  void TearDown() override {
    endRead();
    second.reset();
    DatabaseTest::TearDown();
  }

  void beginRead() {
    recorder.emplace(db());
    ASSERT_TRUE(db().beginRead());
    workers = ReadWorkers::start(db(), 2);
  }
  void endRead() {
    if (!recorder) return;
    workers.reset();
    db().endRead();
    recorder.reset();
  }

  bool sqlite() const { return GetParam() == Dialect::Sqlite; }

  std::unique_ptr<SqlConnection> second;
  std::optional<SqlErrorRecorder> recorder;
  std::unique_ptr<ReadWorkers> workers;
};

// Every task reads the snapshot of the read, also what a commit after its
// start changed, each on a connection of its own.
TEST_P(ReadWorkersTest, TasksReadTheReadsSnapshotEachOnAConnectionOfItsOwn) {
  beginRead();
  EXPECT_TRUE(workers);
  ASSERT_GE(second->execute(QStringLiteral("INSERT INTO t VALUES (2)")), 0) << second->lastError().toStdString();
  std::vector<long long> counts(3, -1);
  std::vector<SqlConnection*> connections(3, nullptr);
  std::vector<ReadWorkers::Task> tasks;
  for (size_t i = 0; i < counts.size(); ++i)
    tasks.push_back([&, i](SqlConnection& on) {
      connections[i] = &on;
      if (const auto row = on.selectRow(QStringLiteral("SELECT count(*) FROM t"))) counts[i] = row->at(0).toLongLong();
    });
  ReadWorkers::runTogether(db(), tasks);
  EXPECT_EQ(counts, (std::vector<long long>{1, 1, 1}));
  EXPECT_EQ(connections[0], &db());
  EXPECT_EQ(std::set<SqlConnection*>(connections.begin(), connections.end()).size(), 3u);
  EXPECT_FALSE(recorder->failed());

  // The commit is there for the next read.
  endRead();
  beginRead();
  ReadWorkers::runTogether(db(), tasks);
  EXPECT_EQ(counts, (std::vector<long long>{2, 2, 2}));
}

// PostgreSQL's workers read the snapshot of the read, taken before a commit
// that precedes their own first reads. (SQLite takes the read's first read
// and the workers' under the file's write lock, where no commit can come
// between them.)
TEST_P(ReadWorkersTest, WorkersImportTheReadsSnapshot) {
  if (sqlite()) GTEST_SKIP() << "the write lock keeps commits out while the snapshots are taken";
  recorder.emplace(db());
  ASSERT_TRUE(db().beginRead());
  ASSERT_TRUE(db().selectRow(QStringLiteral("SELECT count(*) FROM t")));
  ASSERT_GE(second->execute(QStringLiteral("INSERT INTO t VALUES (2)")), 0) << second->lastError().toStdString();
  workers = ReadWorkers::start(db(), 2);
  ASSERT_TRUE(workers);
  std::vector<long long> counts(3, -1);
  std::vector<ReadWorkers::Task> tasks;
  for (size_t i = 0; i < counts.size(); ++i)
    tasks.push_back([&, i](SqlConnection& on) {
      if (const auto row = on.selectRow(QStringLiteral("SELECT count(*) FROM t"))) counts[i] = row->at(0).toLongLong();
    });
  ReadWorkers::runTogether(db(), tasks);
  EXPECT_EQ(counts, (std::vector<long long>{1, 1, 1}));
}

// The tasks' failures are the read's, the first task's first whichever
// ends first; once the read has failed no task's statement runs.
TEST_P(ReadWorkersTest, FailuresAreTheReadsInTheOrderOfTheTasks) {
  beginRead();
  std::vector<int> read(3, 0);  // not vector<bool>: the tasks write at the same time
  auto reading = [&](size_t i, QString table) {
    return [&read, i, table](SqlConnection& on) {
      read[i] = on.selectRow(QStringLiteral("SELECT count(*) FROM %1").arg(table)).has_value();
    };
  };
  ReadWorkers::runTogether(db(), {reading(0, QStringLiteral("t")), reading(1, QStringLiteral("missing_one")),
                                  reading(2, QStringLiteral("missing_two"))});
  EXPECT_EQ(read, (std::vector<int>{1, 0, 0}));
  ASSERT_TRUE(recorder->failed());
  EXPECT_TRUE(recorder->firstError().contains(u"missing_one")) << recorder->firstError().toStdString();
  EXPECT_EQ(db().sqlStatus(), SqlConnection::kError);

  read.assign(3, 1);
  ReadWorkers::runTogether(
      db(), {reading(0, QStringLiteral("t")), reading(1, QStringLiteral("t")), reading(2, QStringLiteral("t"))});
  EXPECT_EQ(read, (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(recorder->firstError().contains(u"missing_one"));
}

// While another writer is at a SQLite file the read goes on alone at once,
// and reads; a PostgreSQL writer leaves the readers alone.
TEST_P(ReadWorkersTest, AnotherWriterAtTheFileLeavesTheReadAlone) {
  ASSERT_TRUE(second->beginWrite()) << second->lastError().toStdString();
  ASSERT_GE(second->execute(QStringLiteral("INSERT INTO t VALUES (2)")), 0);
  beginRead();
  EXPECT_EQ(workers != nullptr, !sqlite());
  long long count = -1;
  ReadWorkers::runTogether(db(), {[&](SqlConnection& on) {
                             if (const auto row = on.selectRow(QStringLiteral("SELECT count(*) FROM t")))
                               count = row->at(0).toLongLong();
                           }});
  EXPECT_EQ(count, 1);
  EXPECT_FALSE(recorder->failed());
  EXPECT_TRUE(second->rollback());
}

// Under a shared limit a read gets its workers only while they fit beside
// those the other reads hold, and gives them back when it ends.
TEST_P(ReadWorkersTest, ReadsShareTheLimitedConnections) {
  const ReadWorkers::SharedLimit limit(3);
  beginRead();
  ASSERT_TRUE(workers);
  EXPECT_EQ(ReadWorkers::connectionsOf(db()), 3u);

  ASSERT_TRUE(second->beginRead());
  EXPECT_FALSE(ReadWorkers::start(*second, 2));  // 2 + 2 > 3: the second read reads alone
  EXPECT_EQ(ReadWorkers::connectionsOf(*second), 1u);
  endRead();
  {
    const std::unique_ptr<ReadWorkers> after = ReadWorkers::start(*second, 2);
    EXPECT_TRUE(after);
  }
  second->endRead();
}

// Every PostgreSQL connection of the read has what a report needs, whatever
// the session had: JIT off, the work_mem of the large joins, and parallel
// workers that the server has for all of them at once. The session's own
// settings are back once the read has ended.
TEST_P(ReadWorkersTest, EveryConnectionOfTheReadHasTheReportsSettings) {
  if (sqlite()) GTEST_SKIP() << "PostgreSQL's settings";
  for (const char* setting :
       {"jit = on", "work_mem = '4MB'", "max_parallel_workers = 4", "max_parallel_workers_per_gather = 4"})
    ASSERT_GE(db().execute(QStringLiteral("SET ") + QString::fromLatin1(setting)), 0) << db().lastError().toStdString();
  const auto shown = [](SqlConnection& on, const char* name) {
    const auto row = on.selectRow(QStringLiteral("SELECT current_setting(?)"), {name});
    return row ? row->at(0).toString().toStdString() : "error: " + on.lastError().toStdString();
  };
  beginRead();
  ASSERT_TRUE(workers);
  std::vector<std::string> jit(3), workMem(3), perGather(3);
  std::vector<ReadWorkers::Task> tasks;
  for (size_t i = 0; i < jit.size(); ++i)
    tasks.push_back([&, i](SqlConnection& on) {
      jit[i] = shown(on, "jit");
      workMem[i] = shown(on, "work_mem");
      perGather[i] = shown(on, "max_parallel_workers_per_gather");
    });
  ReadWorkers::runTogether(db(), tasks);
  EXPECT_EQ(jit, std::vector<std::string>(3, "off"));
  EXPECT_EQ(workMem, std::vector<std::string>(3, "128MB"));
  int asked = 0;
  for (const std::string& connectionWorkers : perGather) asked += std::stoi(connectionWorkers);
  EXPECT_LE(asked, 4);
  EXPECT_FALSE(recorder->failed());
  endRead();
  EXPECT_EQ(shown(db(), "jit"), "on");
  EXPECT_EQ(shown(db(), "max_parallel_workers_per_gather"), "4");
}

XL314_DATABASE_TEST_SUITE(ReadWorkersTest);

}  // namespace
}  // namespace xl::testing
