#pragma once

#include "insight/year_trend.h"
#include "platform/result.h"

#include <QSize>
#include <QString>

class QChart;

namespace xl {

// The size at which a trend chart is saved.
inline constexpr QSize kTrendPngSize(960, 540);

// The chart of a trend: a line per year over the months 1 to 12, broken
// where a month has no value, and the month of a generation not yet saved
// marked on its own. The caller owns the chart.
QChart* yearTrendChart(const YearTrend& trend);

// Draws the chart at `size` and writes it as a PNG file: into a temporary
// file beside it, renamed when complete.
Status saveChartPng(QChart* chart, QSize size, const QString& file);

}  // namespace xl
