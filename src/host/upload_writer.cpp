/*
 * Reduces a writer's result to an integer code, giving -1 also for an empty writer where
 * assertions are compiled out.
 */
#include "host/upload_writer.h"

#include <QtGlobal>

namespace xl {

int runUploadWriter(const UploadWriter& writer, Host& host, const QString& directory, const PageForm& record,
                    int reportType) {
  Q_ASSERT(writer);
  if (!writer) return -1;
  return writer(host, directory, record, reportType) ? 1 : -1;
}

}  // namespace xl
