#pragma once

#include <QString>

namespace xl {

// A month of the station: the four-digit year and two-digit month texts that
// key the monthly record.
struct ReportMonth {
  QString year;
  QString month;

  // The month before, across the turn of the year.
  ReportMonth previous() const;
  // The same month a year earlier.
  ReportMonth yearBefore() const;
  // The month after, across the turn of the year.
  ReportMonth next() const;
  // "2026-05".
  QString text() const;
  friend bool operator==(const ReportMonth&, const ReportMonth&) = default;
};

}  // namespace xl
