#include "insight/report_window_insight.h"

#include "host/qt_main_window.h"
#include "insight/month_comparison_view.h"
#include "insight/year_trend_dialog.h"
#include "window/report_window_view.h"

#include <QAction>
#include <QDockWidget>
#include <QToolBar>

namespace xl {

namespace {

void attachComparison(QtMainWindow& frame, ReportWindowView& view, QToolBar* tools) {
  auto* dock = new QDockWidget(QStringLiteral("对比"), &frame);
  dock->setObjectName(QStringLiteral("comparison_dock"));
  dock->setFeatures(QDockWidget::DockWidgetClosable);
  dock->setWidget(new MonthComparisonView(view.window(), dock));
  frame.addDockWidget(Qt::RightDockWidgetArea, dock);
  dock->hide();
  QObject::connect(&view, &QObject::destroyed, dock, &QObject::deleteLater);

  QAction* compare = dock->toggleViewAction();
  compare->setText(QStringLiteral("对比"));
  compare->setObjectName(QStringLiteral("compare"));
  compare->setToolTip(QStringLiteral("第 5 至 8 页的数字与上月和去年同月对比"));
  tools->addAction(compare);
}

void attachTrend(ReportWindowView& view, QToolBar* tools) {
  auto* trend = new QAction(QStringLiteral("趋势"), &view);
  trend->setObjectName(QStringLiteral("trend"));
  trend->setToolTip(QStringLiteral("一个指标在本年和上一年逐月的走势"));
  QObject::connect(trend, &QAction::triggered, &view, [&view] {
    auto* dialog = new YearTrendDialog(view.window(), &view);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
  });
  tools->addAction(trend);
}

}  // namespace

void attachInsight(QtMainWindow& frame, ReportWindowView& view) {
  auto* tools = frame.findChild<QToolBar*>(QStringLiteral("tools"));
  Q_ASSERT(tools);
  attachComparison(frame, view, tools);
  attachTrend(view, tools);
}

}  // namespace xl
