#pragma once

#include "insight/year_trend.h"

#include <QDialog>

class QChartView;
class QComboBox;
class QLabel;
class QPushButton;

namespace xl {

// The year trend of the report window: a chosen figure month by month for
// the report's year and the year before, from the stored records, with the
// window's fresh generation marked as not yet saved; the chart can be saved
// as a PNG file. It only reads.
class YearTrendDialog : public QDialog {
  Q_OBJECT
public:
  explicit YearTrendDialog(ReportWindow& window, QWidget* parent = nullptr);

  QComboBox* figures() const { return figures_; }
  QChartView* chartView() const { return chartView_; }
  QLabel* message() const { return message_; }
  QPushButton* exportButton() const { return export_; }
  const YearTrend& trend() const { return trend_; }

  // Draws the trend of the chosen figure again.
  void refresh();
  // Saves the chart shown as a PNG file; asks for the file name when none is given.
  bool exportPng(QString file = {});

private:
  ReportWindow& window_;
  QComboBox* figures_;
  QChartView* chartView_;
  QLabel* message_;
  QPushButton* export_;
  YearTrend trend_;
};

}  // namespace xl
