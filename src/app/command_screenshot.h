#pragma once

#include <QStringList>

namespace xl {

// xl314 screenshot --period YYYY-MM [--generate] --page N --out FILE.png
// [host options]: a picture of page N of the report window after cb_1 for
// that period. The window's notices go to standard error and make the exit
// code 1; bad options give 2.
int runScreenshot(const QStringList& arguments);

}  // namespace xl
