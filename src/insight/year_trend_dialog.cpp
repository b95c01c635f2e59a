/*
 * Shows the trend of the figure chosen in the combo box and exports it. Each refresh reads the
 * stored months again, keeps the result in trend_ and draws from it. The export draws a new chart
 * from trend_ without another read, so the file holds the numbers on screen.
 */
#include "insight/year_trend_dialog.h"

#include "host/qt_file_dialog.h"

#include "insight/view_dialog_layout.h"
#include "insight/year_trend_chart.h"
#include "model/report_codes.h"

#include <QChartView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

namespace xl {

YearTrendDialog::YearTrendDialog(ReportWindow& window, QWidget* parent)
    : QDialog(parent),
      window_(window),
      figures_(new QComboBox(this)),
      chartView_(new QChartView(this)),
      message_(new QLabel(this)),
      export_(new QPushButton(QStringLiteral("导出 PNG(&P)"), this)) {
  setObjectName(QStringLiteral("year_trend"));
  setWindowTitle(QStringLiteral("年度趋势"));
  for (const TrendFigure& figure : trendFigures()) figures_->addItem(figure.label, figure.name);
  // Set before the signal is connected, so the first drawing is the refresh() at the end of the
  // constructor.
  figures_->setCurrentIndex(figures_->findData(QStringLiteral("labour_income")));
  chartView_->setRenderHint(QPainter::Antialiasing);
  chartView_->setMinimumSize(720, 420);

  figures_->setToolTip(QStringLiteral("指标"));
  layOutViewDialog(*this, {figures_, export_}, chartView_, message_);

  connect(figures_, &QComboBox::currentIndexChanged, this, &YearTrendDialog::refresh);
  // Called without a file name, exportPng asks for one.
  connect(export_, &QPushButton::clicked, this, [this] { exportPng(); });
  refresh();
}

void YearTrendDialog::refresh() {
  const TrendFigure* figure = trendFigure(figures_->currentData().toString());
  Q_ASSERT(figure);
  const WorkingValues& v = window_.values();
  // With nothing loaded in the window, the year comes from the host.
  const QString year = v.ii_fs == Int(kFillNotLoaded) ? window_.host().gs_dqn : v.is_dqn;
  Result<YearTrend> trend = yearTrend(window_.host(), window_.sqlca(), year, *figure, &window_);
  if (!trend) {
    // The trend keeps its figure and year but no points; a chart needs 24, so the export is
    // disabled.
    trend_ = {figure, year, {}};
    chartView_->setChart(new QChart);
    message_->setText(trend.message());
    export_->setEnabled(false);
    return;
  }
  trend_ = std::move(*trend);
  chartView_->setChart(yearTrendChart(trend_));
  const bool unsaved =
      std::any_of(trend_.points.begin(), trend_.points.end(), [](const TrendPoint& p) { return p.unsaved; });
  message_->setText(unsaved ? QStringLiteral("红点为本月生成而尚未保存的数字。") : QString());
  export_->setEnabled(true);
}

bool YearTrendDialog::exportPng(QString file) {
  Status folder;
  if (file.isEmpty()) {
    // The suggested name joins figure and year, as in labour_income_2026.png.
    ChosenFile chosen =
        chooseFile(this, FileDialogMode::Save, QStringLiteral("导出 PNG"),
                   QStringLiteral("%1_%2.png").arg(trend_.figure->name, trend_.year), QStringLiteral("PNG (*.png)"));
    file = chosen.path;
    folder = chosen.folder;
  }
  // Without a chosen path nothing is written and the message stays as it was.
  if (file.isEmpty()) return false;
  QChart* chart = yearTrendChart(trend_);
  const Status saved = saveChartPng(chart, kTrendPngSize, file);
  delete chart;
  // A failed folder status only adds its message after the path; the export still counts as done.
  message_->setText(saved ? QStringLiteral("已导出 %1").arg(file) + (folder ? QString() : u'；' + folder.message())
                          : saved.message());
  return saved.has_value();
}

}  // namespace xl
