/*
 * Points the host's upload folder at a path inside the temporary folder, which QTemporaryDir
 * removes when the test object is destroyed.
 */
#include "support/upload_window_fixture.h"

#include <QDir>

namespace xl::testing {

void UploadWindowTest::SetUp() {
  ReportWindowTest::SetUp();
  if (IsSkipped() || HasFatalFailure()) return;
  ASSERT_TRUE(folder.isValid());
  host.uploadDir = folder.filePath(QStringLiteral("holvex"));
}

QString UploadWindowTest::uploadPath(const QString& fileName) const { return QDir(host.uploadDir).filePath(fileName); }

}  // namespace xl::testing
