/*
 * Drives the real modal file dialog through chooseFile and checks which folder it opens in, what
 * name it proposes and what comes back. Each test runs with HOME pointing to a temporary folder
 * and starts without a settings file. The remembered folder passes from one call to the next
 * through that settings file, so the order of the calls within a test matters.
 */
#include "host/qt_file_dialog.h"

#include "host/recent_databases.h"
#include "host/settings_locations.h"
#include "support/result_assertions.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace xl {
namespace {

struct Shown {
  QString folder;
  QString name;
};

// Runs a file dialog: notes the folder it opened in and the name it
// proposed, then accepts `answer` (cancels when empty).
ChosenFile runDialog(FileDialogMode mode, const QString& name, const QString& answer, Shown* shown) {
  // Must be queued before chooseFile blocks: the lambda runs inside the modal loop, when the
  // dialog is the active modal widget. The captured references are still valid there because
  // runDialog has not returned.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    shown->folder = dialog->directory().absolutePath();
    // The field is found by the object name Qt gives it, which exists in Qt's own dialog, not in a
    // native one.
    const auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    shown->name = field ? field->text() : QString();
    if (answer.isEmpty()) {
      dialog->reject();
    } else {
      dialog->selectFile(answer);
      static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept, which checks the name
    }
  });
  return chooseFile(nullptr, mode, QStringLiteral("导出 PDF"), name, QStringLiteral("PDF 文件 (*.pdf)"));
}

// A home folder of the test's own, with its documents folder.
struct FileDialogTest : ::testing::Test {
  FileDialogTest() {
    qputenv("HOME", home.path().toLocal8Bit());
    QDir(home.path()).mkdir(QStringLiteral("Documents"));
    QFile::remove(settings);
  }
  // The body runs before the members are destroyed, so HOME is restored before the temporary
  // folder is deleted.
  ~FileDialogTest() override {
    qputenv("HOME", previousHome);
    QFile::remove(settings);
  }

  // Members are initialised in declaration order before the constructor body, so this reads the
  // old HOME before it is replaced. documents likewise needs home declared above it.
  const QByteArray previousHome = qgetenv("HOME");
  QTemporaryDir home;
  const QString documents = home.filePath(QStringLiteral("Documents"));
  const QString settings = *userSettingsFile();
};

TEST_F(FileDialogTest, OpensInTheDocumentsFolderFirstAndInTheLastFolderUsedAfterwards) {
  QTemporaryDir chosen;
  Shown shown;

  // Cancelling keeps nothing.
  EXPECT_EQ(runDialog(FileDialogMode::Save, QStringLiteral("01_202612_月报.pdf"), QString(), &shown).path, QString());
  EXPECT_EQ(shown.folder, documents);
  EXPECT_EQ(shown.name, QStringLiteral("01_202612_月报.pdf"));

  const QString file = chosen.filePath(QStringLiteral("月报.pdf"));
  const ChosenFile saved = runDialog(FileDialogMode::Save, QStringLiteral("01_202612_月报.pdf"), file, &shown);
  EXPECT_EQ(saved.path, file);
  EXPECT_TRUE(succeeded(saved.folder));
  // The folder is kept beside the recent databases, which stay.
  ASSERT_TRUE(succeeded(rememberRecentDatabase(settings, QStringLiteral("/srv/a.sqlite"))));
  // Opened in the other mode and cancelled: the folder kept by the accepted save serves Open as
  // well.
  runDialog(FileDialogMode::Open, QString(), QString(), &shown);
  EXPECT_EQ(shown.folder, QDir(chosen.path()).absolutePath());
  EXPECT_EQ(readRecentDatabases(settings).value_or(QStringList()), QStringList{QStringLiteral("/srv/a.sqlite")});

  // A folder that is gone no more: the documents folder again.
  ASSERT_TRUE(chosen.remove());
  const ChosenFile cancelled = runDialog(FileDialogMode::Open, QString(), QString(), &shown);
  EXPECT_EQ(shown.folder, documents);
  // A remembered folder that no longer exists is not reported as an error.
  EXPECT_TRUE(succeeded(cancelled.folder));
}

TEST_F(FileDialogTest, ASettingsFileItCannotReadIsToldAndTheDocumentsFolderUsed) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
  {
    QFile out(settings);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("[gui]\nfile_folder=/tmp\nfile_folder=/srv\n");
  }
  Shown shown;
  const ChosenFile cancelled = runDialog(FileDialogMode::Open, QString(), QString(), &shown);
  EXPECT_EQ(shown.folder, documents);
  // The failure travels in folder, beside the path, so the dialog could still be shown.
  ASSERT_FALSE(cancelled.folder);
  EXPECT_TRUE(cancelled.folder.message().contains(u"第 3 行")) << cancelled.folder.message().toStdString();
}

}  // namespace
}  // namespace xl
