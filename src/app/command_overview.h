#pragma once

#include <QStringList>

namespace xl {

// xl314 overview --period YYYY-MM [--csv FILE] [--png FILE] [host options]:
// the group overview of the period as the window shows it: its CSV on
// standard output, or in FILE, and with --png a picture of the window.
int runOverview(const QStringList& arguments);

}  // namespace xl
