#pragma once

#include <QStringList>

namespace xl {

// xl314 batch --period YYYY-MM [--stations all|01,02,…|@FILE] [--generate]
// [--set-from FILE] [--save] [--upload] [--jobs N] [--json|--text]
// [--resume]: the road of the window for every station of the database,
// several stations at the same time, and a summary. 0 when every station
// succeeded, 1 when any failed, 2 for usage.
int runBatchCommand(const QStringList& arguments);

}  // namespace xl
