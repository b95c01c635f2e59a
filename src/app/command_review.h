#pragma once

#include <QStringList>

namespace xl {

// xl314 review --period YYYY-MM [--generate] [--set COLUMN=VALUE ...]
// [--json|--text]: the flags of the month's report as the window shows it.
// Exit code 0 without flags, 3 with flags, 1 on an error, 2 for usage.
int runReview(const QStringList& arguments);

}  // namespace xl
