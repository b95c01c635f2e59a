#include "platform/atomic_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/mount.h>
#include <sys/stat.h>
#include <utime.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace xl {
namespace {

// The message of a failed write; nothing for one that succeeded.
std::optional<QString> failureOf(const Status& written) {
  if (written) return std::nullopt;
  return written.message();
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writePlain(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& directory) {
  return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

// Sets the file's change time `seconds` into the past.
void age(const QString& path, int seconds) {
  const std::time_t then = std::time(nullptr) - seconds;
  const struct utimbuf times { then, then };
  ASSERT_EQ(::utime(QFile::encodeName(path).constData(), &times), 0) << std::strerror(errno);
}

class AtomicFileTest : public ::testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(temporary.isValid()); }
  QString in(const QString& name) const { return QDir(temporary.path()).filePath(name); }
  QTemporaryDir temporary;
};

// A link at the target name, to a file or to nothing, is replaced by the new
// file; what it pointed to is left alone and nothing is created through it.
TEST_F(AtomicFileTest, ReplacesALinkAtTheTargetWithoutFollowingIt) {
  ASSERT_TRUE(QDir(temporary.path()).mkdir(QStringLiteral("up")));
  ASSERT_TRUE(QDir(temporary.path()).mkdir(QStringLiteral("other")));
  writePlain(in(QStringLiteral("other/victim.txt")), "victim");
  struct Case {
    const char* name;
    QString linkTarget;
  };
  const Case cases[] = {{"a link to a file", QStringLiteral("../other/victim.txt")},
                        {"a dangling link", QStringLiteral("../other/created.txt")}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString target = in(QStringLiteral("up/01_202611.txt"));
    QFile::remove(target);
    ASSERT_TRUE(QFile::link(c.linkTarget, target));
    EXPECT_EQ(failureOf(writeFileAtomically(target, "record")), std::nullopt);
    EXPECT_FALSE(QFileInfo(target).isSymLink());
    EXPECT_EQ(contentOf(target), QByteArray("record"));
    EXPECT_EQ(contentOf(in(QStringLiteral("other/victim.txt"))), QByteArray("victim"));
    EXPECT_EQ(entries(in(QStringLiteral("other"))), QStringList{QStringLiteral("victim.txt")});
    EXPECT_EQ(entries(in(QStringLiteral("up"))), QStringList{QStringLiteral("01_202611.txt")});
  }
}

// The folder may be a link: the file goes into the folder it points to.
TEST_F(AtomicFileTest, WritesIntoAFolderThatIsALink) {
  ASSERT_TRUE(QDir(temporary.path()).mkdir(QStringLiteral("real")));
  ASSERT_TRUE(QFile::link(in(QStringLiteral("real")), in(QStringLiteral("linked"))));
  EXPECT_EQ(failureOf(writeFileAtomically(in(QStringLiteral("linked/a.txt")), "a")), std::nullopt);
  EXPECT_EQ(contentOf(in(QStringLiteral("real/a.txt"))), QByteArray("a"));
  EXPECT_TRUE(QFileInfo(in(QStringLiteral("linked"))).isSymLink());
}

// A write removes what interrupted writes of the product left (its own
// temporary-name pattern, older than a minute), and nothing else: not a
// young temporary file of a write going on now, not a file of another
// name, not a link of the pattern's name.
TEST_F(AtomicFileTest, RemovesStaleTemporaryFilesOfEarlierWrites) {
  const QString stale = in(QStringLiteral(".xl314-Ab12Cd.tmp"));
  const QString young = in(QStringLiteral(".xl314-Young1.tmp"));
  const QString otherName = in(QStringLiteral("report.xlsx.Ab12Cd"));
  const QString longerName = in(QStringLiteral(".xl314-Ab12Cd.tmp.keep"));
  const QString staleLink = in(QStringLiteral(".xl314-Link12.tmp"));
  for (const QString& path : {stale, young, otherName, longerName}) writePlain(path, "x");
  ASSERT_TRUE(QFile::link(otherName, staleLink));
  for (const QString& path : {stale, otherName, longerName}) age(path, 120);

  EXPECT_EQ(failureOf(writeFileAtomically(in(QStringLiteral("target.txt")), "new")), std::nullopt);
  EXPECT_EQ(entries(temporary.path()),
            (QStringList{QStringLiteral(".xl314-Ab12Cd.tmp.keep"), QStringLiteral(".xl314-Link12.tmp"),
                         QStringLiteral(".xl314-Young1.tmp"), QStringLiteral("report.xlsx.Ab12Cd"),
                         QStringLiteral("target.txt")}));
}

// New files are 0644 whatever write bits the umask leaves to group and
// others; a stricter umask still narrows them. The mode of a replaced file
// does not carry over: the new file is a new one.
TEST_F(AtomicFileTest, CreatesFilesNeverWritableByOthers) {
  struct Case {
    mode_t umask;
    mode_t mode;
  };
  const Case cases[] = {{0000, 0644}, {0002, 0644}, {0022, 0644}, {0077, 0600}};
  const QString target = in(QStringLiteral("f.txt"));
  writePlain(target, "earlier");
  ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0666), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.umask);
    const mode_t previous = ::umask(c.umask);
    const std::optional<QString> failed = failureOf(writeFileAtomically(target, "x"));
    ::umask(previous);
    ASSERT_EQ(failed, std::nullopt);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(target).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, c.mode);
  }
}

// A writer by name that leaves the file created for it in place is taken;
// one that puts another file there (a link) is refused, the target kept.
TEST_F(AtomicFileTest, AWriterByNameMustWriteTheCreatedFile) {
  const QString target = in(QStringLiteral("book.xlsx"));
  EXPECT_EQ(failureOf(writeFileAtomicallyByName(target,
                                                [](const QString& temporaryPath) -> Status {
                                                  QFile file(temporaryPath);
                                                  if (!file.open(QIODevice::WriteOnly) || file.write("book") != 4)
                                                    return Failure{file.errorString()};
                                                  return {};
                                                })),
            std::nullopt);
  EXPECT_EQ(contentOf(target), QByteArray("book"));

  writePlain(in(QStringLiteral("elsewhere")), "elsewhere");
  const std::optional<QString> swapped =
      failureOf(writeFileAtomicallyByName(target, [this](const QString& temporaryPath) -> Status {
        QFile::remove(temporaryPath);
        QFile::link(in(QStringLiteral("elsewhere")), temporaryPath);
        return {};
      }));
  ASSERT_TRUE(swapped);
  EXPECT_TRUE(swapped->contains(QStringLiteral("已被替换"))) << swapped->toStdString();
  EXPECT_EQ(contentOf(target), QByteArray("book"));
  EXPECT_EQ(entries(temporary.path()), (QStringList{QStringLiteral("book.xlsx"), QStringLiteral("elsewhere")}));

  const std::optional<QString> refused = failureOf(
      writeFileAtomicallyByName(target, [](const QString&) -> Status { return Failure{QStringLiteral("坏了")}; }));
  EXPECT_EQ(refused, QStringLiteral("坏了"));
  EXPECT_EQ(contentOf(target), QByteArray("book"));
}

// Unmounts the file system mounted at its folder when it goes.
struct Mount {
  QString folder;
  ~Mount() { ::umount2(QFile::encodeName(folder).constData(), MNT_DETACH); }
};

// A full disk names itself; the earlier file stays and no temporary file is
// left. The disk is a tmpfs of 64 KiB, which takes mount rights.
TEST_F(AtomicFileTest, AFullDiskSaysSo) {
  const QString folder = in(QStringLiteral("small"));
  ASSERT_TRUE(QDir(temporary.path()).mkdir(QStringLiteral("small")));
  if (::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "no rights to mount a small file system: " << std::strerror(errno);
  const Mount mounted{folder};
  const QString target = QDir(folder).filePath(QStringLiteral("page.pdf"));
  writePlain(target, "earlier");
  const std::optional<QString> failed = failureOf(writeFileAtomically(target, QByteArray(256 * 1024, 'x')));
  EXPECT_EQ(failed, QStringLiteral("磁盘空间不足"));
  EXPECT_EQ(contentOf(target), QByteArray("earlier"));
  EXPECT_EQ(entries(folder), QStringList{QStringLiteral("page.pdf")});
}

}  // namespace
}  // namespace xl
