#pragma once

#include "app/command_batch.h"
#include "app/command_demo_data.h"
#include "support/database_test.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTemporaryDir>

namespace xl::testing {

// A group of demo stations 01 ... N in the test database whose current
// period is June 2025, and `xl314 batch` run on them for that month.
class DemoGroupTest : public DatabaseTest {
protected:
  static QStringList period() {
    using namespace Qt::StringLiterals;
    return {u"--year"_s, u"2025"_s, u"--month"_s, u"6"_s};
  }

  void createGroup(int stations) {
    using namespace Qt::StringLiterals;
    ASSERT_EQ(runDemoData(QStringList{u"xl314"_s, u"demo-data"_s, u"--db"_s, target(), u"--stations"_s,
                                      QString::number(stations), u"--orders"_s, u"30"_s} +
                          period()),
              0);
  }

  // Runs xl314 batch for June 2025 with `options`, uploading into
  // uploads(); its exit code, its standard error in `errors` and its JSON
  // summary by station in `summary`.
  int batch(const QStringList& options) {
    using namespace Qt::StringLiterals;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = runBatchCommand(QStringList{u"xl314"_s, u"batch"_s, u"--db"_s, target(), u"--period"_s,
                                                 u"2025-06"_s, u"--upload-dir"_s, uploads(), u"--json"_s} +
                                     period() + options);
    const std::string out = ::testing::internal::GetCapturedStdout();
    errors = QString::fromStdString(::testing::internal::GetCapturedStderr());
    summary.clear();
    for (const QJsonValue& row : QJsonDocument::fromJson(QByteArray::fromStdString(out)).array())
      summary.insert(row[u"station"].toString(), row.toObject());
    return code;
  }

  QString uploads() const { return folder.filePath(QStringLiteral("up")); }

  QTemporaryDir folder;
  QMap<QString, QJsonObject> summary;
  QString errors;
};

}  // namespace xl::testing
