#pragma once

#include "insight/month_comparison.h"
#include "platform/deferred_call.h"

#include <QWidget>

class QLabel;
class QTableWidget;

namespace xl {

// The side panel of the month comparison: for the page shown in the report
// window, each of its figures beside "上月" and "去年同月" with the change in
// percent. A month without a stored record leaves its cells empty. It
// follows the selected page and the forms' changes; it only reads.
class MonthComparisonView : public QWidget {
  Q_OBJECT
public:
  explicit MonthComparisonView(ReportWindow& window, QWidget* parent = nullptr);

  QTableWidget* table() const { return table_; }
  QLabel* caption() const { return caption_; }

  // Reads the comparison of the selected page again.
  void refresh();

protected:
  void showEvent(QShowEvent* event) override;

private:
  ReportWindow& window_;
  QLabel* caption_;
  QTableWidget* table_;
  DeferredCall scheduledRefresh_{this, [this] { refresh(); }};  // once after a burst of changes
};

}  // namespace xl
