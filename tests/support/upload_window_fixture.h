#pragma once

#include "support/report_window_fixture.h"

#include <QTemporaryDir>

namespace xl::testing {

// A report window test whose upload folder, host.uploadDir, is "holvex" in a
// fresh temporary folder; it does not exist until a file is written.
class UploadWindowTest : public ReportWindowTest {
protected:
  void SetUp() override;

  // The path of `fileName` in the upload folder.
  QString uploadPath(const QString& fileName) const;

  QTemporaryDir folder;
};

}  // namespace xl::testing
