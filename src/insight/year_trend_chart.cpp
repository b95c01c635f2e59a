/*
 * Draws a trend as a Qt chart and saves a chart as a PNG. The points are taken as two blocks of
 * twelve, one per year, and each unbroken stretch of values becomes a line series of its own. The
 * value axis is scaled and labelled after the points, because its range comes from them.
 */
#include "insight/year_trend_chart.h"

#include "platform/atomic_file.h"

#include <QBuffer>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QToolTip>
#include <QValueAxis>

namespace xl {

namespace {

constexpr int kMonths = 12;

// The series joins the chart before its axes are attached, as Qt requires; both axes must be in
// the chart by then.
void attach(QChart* chart, QAbstractSeries* series, QValueAxis* x, QValueAxis* y) {
  chart->addSeries(series);
  series->attachAxis(x);
  series->attachAxis(y);
}

// A point's month and figure as the page shows it, while the pointer is on it.
void showValuesOnHover(QLineSeries* series, const YearTrend& trend, size_t year) {
  // The texts are made now and copied into the handler, which can outlive the trend.
  std::vector<QString> texts;
  for (int month = 0; month < kMonths; ++month) {
    const TrendPoint& point = trend.points.at(year * kMonths + static_cast<size_t>(month));
    texts.push_back(
        QStringLiteral("%1年%2月：%3").arg(point.month.year, point.month.month, trend.format.format(point.value)));
  }
  QObject::connect(series, &QLineSeries::hovered, series, [texts](const QPointF& at, bool state) {
    // The pointer may be between two points of the line, so the nearest month counts: 3.4 shows
    // March, texts[2].
    const int month = qRound(at.x());
    if (state && month >= 1 && month <= kMonths)
      QToolTip::showText(QCursor::pos(), texts[static_cast<size_t>(month - 1)]);
    else
      QToolTip::hideText();
  });
}

}  // namespace

QChart* yearTrendChart(const YearTrend& trend) {
  auto* chart = new QChart;
  chart->setTitle(QStringLiteral("%1 年度趋势").arg(trend.figure->label));
  auto* x = new QValueAxis;
  // Twelve ticks from 1 to 12 put one on each whole month.
  x->setRange(1, kMonths);
  x->setTickCount(kMonths);
  x->setLabelFormat(QStringLiteral("%d"));
  x->setTitleText(QStringLiteral("月"));
  // The value axis reads as the page does: its labels in the figure's format.
  auto* y = new QCategoryAxis;
  y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);

  // Starting both at 0 keeps zero on the axis even when all values lie on one side of it.
  double low = 0;
  double high = 0;
  const QColor colours[] = {QColor(0x90, 0x90, 0x90), QColor(0x1f, 0x5f, 0xbf)};
  auto* unsaved = new QScatterSeries;
  unsaved->setName(QStringLiteral("未保存（本月生成）"));
  unsaved->setColor(QColor(0xd0, 0x30, 0x30));
  unsaved->setMarkerSize(12);
  for (size_t year = 0; year < 2; ++year) {
    QLineSeries* segment = nullptr;
    bool named = false;
    for (int month = 0; month < kMonths; ++month) {
      // Year 1 and month 2 give index 14, March of the later year.
      const TrendPoint& point = trend.points.at(year * kMonths + static_cast<size_t>(month));
      if (point.value.isNull()) {
        segment = nullptr;  // a month without a value breaks the line
        continue;
      }
      const double value = point.value.toString().toDouble();  // a position on the chart, never a figure
      low = std::min(low, value);
      high = std::max(high, value);
      if (!segment) {
        segment = new QLineSeries;
        segment->setName(QStringLiteral("%1 年").arg(point.month.year));
        segment->setColor(colours[year]);
        segment->setPointsVisible(true);
        attach(chart, segment, x, y);
        showValuesOnHover(segment, trend, year);
        // Values in months 1 to 3 and 5 to 6 make two series of one name, and the legend shows
        // just the first. Its marker exists only once the series is in the chart.
        if (named) chart->legend()->markers(segment).first()->setVisible(false);
        named = true;
      }
      segment->append(month + 1, value);
      if (point.unsaved) unsaved->append(month + 1, value);
    }
  }
  // The chart owns only series added to it, so an empty one is deleted here.
  if (unsaved->count() > 0)
    attach(chart, unsaved, x, y);
  else
    delete unsaved;
  // All zeros would give a range without height; it becomes 0 to 1.
  y->setRange(low, high > low ? high : low + 1);
  // Can change both the range and the tick count, so the labels below are worked out after it.
  y->applyNiceNumbers();
  // A tick takes its label only where the format shows its value exactly: a
  // count's axis has no label at 1.75.
  const int ticks = y->tickCount();
  for (int tick = 0; tick < ticks; ++tick) {
    const double at = y->min() + (y->max() - y->min()) * tick / (ticks - 1);
    const Decimal value = Decimal::fromDouble(at);
    const QString label = trend.format.format(value);
    // The grouping commas go before the comparison: "1,234" must read back as 1234.
    if (Decimal::fromText(QString(label).remove(u',')) == value) y->append(label, at);
  }
  return chart;
}

Status saveChartPng(QChart* chart, QSize size, const QString& file) {
  QChartView view(chart);
  view.setRenderHint(QPainter::Antialiasing);
  view.resize(size);
  const QPixmap picture = view.grab();
  // A view deletes the chart it holds, so the caller's is swapped out once the picture is taken.
  view.setChart(new QChart);  // the caller keeps its chart
  // Encoding in memory first means that a failed encoding never touches the file.
  QByteArray png;
  QBuffer buffer(&png);
  const Status written = !buffer.open(QIODevice::WriteOnly) || !picture.save(&buffer, "PNG")
                             ? Status(Failure{QStringLiteral("无法生成图片")})
                             : writeFileAtomically(file, png);
  if (!written) return Failure{QStringLiteral("无法写入图片文件 %1：%2").arg(file, written.message())};
  return {};
}

}  // namespace xl
