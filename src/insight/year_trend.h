#pragma once

#include "insight/stored_report.h"
#include "platform/result.h"

#include <QString>
#include <vector>

namespace xl {

// A figure whose trend can be drawn: read from the report window as its page
// shows it, so that a stored month and a fresh generation read alike.
struct TrendFigure {
  QString name;   // the name on the command line ("labour_income")
  QString label;  // the page's caption of the figure
  int form;       // the page form dw_<form> that shows it; 0 for a working value
  QString field;  // its column or computed field
  Decimal (*workingValue)(const WorkingValues&) = nullptr;  // when form is 0
};

// The figures to choose, in the order of the pages.
const std::vector<TrendFigure>& trendFigures();
// The figure of that name; null when none has it.
const TrendFigure* trendFigure(const QString& name);
// The figure as the report window shows it now, and the format it shows in
// (a count of vehicles in whole numbers with digit grouping).
Decimal figureOf(const TrendFigure& figure, ReportWindow& window);
DisplayFormat formatOf(const TrendFigure& figure, ReportWindow& window);

// One month of a trend.
struct TrendPoint {
  ReportMonth month;
  Decimal value;         // NULL when the month has no stored record (or no value)
  bool stored = false;   // the month has a stored record
  bool unsaved = false;  // the figure of a generation not yet saved
};

// A figure month by month through the year before `year` and `year`:
// 24 points, January of the year before first.
struct YearTrend {
  const TrendFigure* figure = nullptr;
  QString year;
  std::vector<TrendPoint> points;
  DisplayFormat format;  // the figure's on its page, for the axis and the tool tips
};

// The trend of `figure` from the stored records of the station. When
// `generated` holds a fresh generation (ii_fs 1) of a month of the trend,
// that month shows the generated figure, marked unsaved. A database error
// while reading is a failure.
Result<YearTrend> yearTrend(const HostValues& host, SqlConnection& sqlca, const QString& year,
                            const TrendFigure& figure, ReportWindow* generated);

}  // namespace xl
