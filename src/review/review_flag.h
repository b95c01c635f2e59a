#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace xl {

// One number of a report that a check finds doubtful.
struct ReviewFlag {
  QString code;    // the check ("negative", "robust_z", "late_repair_orders" ...)
  QString column;  // the field on its page; empty for a check of the whole month
  QString label;   // the page's caption of the field, or what the check looks at
  QString value;   // the value as the page shows it
  QString why;     // why it is flagged, with the figures it was measured against
  int page = 0;    // tab page 1 ... 8 that shows the field; 0 for none

  // The key of its acknowledgement: the check and the field.
  QString key() const { return code + u'/' + column; }
};

// What the checks found for the report a window shows.
struct ReviewResult {
  std::vector<ReviewFlag> flags;
  // What could not be checked and why ("本站存储的月报不足 6 个月 ..."), said once.
  QStringList notes;
};

}  // namespace xl
