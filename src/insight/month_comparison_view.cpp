/*
 * Fills a table with the comparison of the page selected in the report window, one line for each
 * figure. Changes of the window or of the compared forms only request a deferred refresh, so that
 * a burst of them costs one read of the database. refresh() empties the table, then fills it or
 * says in the caption why it stays empty. It does nothing while the panel is hidden; showEvent()
 * makes up for the changes missed meanwhile.
 */
#include "insight/month_comparison_view.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace xl {

namespace {

// The header captions and the texts of each line are listed in this order; kColumns is their
// count.
enum Column { kLabel, kCurrent, kPreviousMonth, kPreviousChange, kLastYear, kLastYearChange, kColumns };

// A change of 12.5 reads "12.5%"; a NULL one leaves the cell empty, so that it is not taken for no
// change.
QString changeText(const Decimal& change) { return change.isNull() ? QString() : change.toFixed(1) + u'%'; }

}  // namespace

MonthComparisonView::MonthComparisonView(ReportWindow& window, QWidget* parent)
    : QWidget(parent), window_(window), caption_(new QLabel(this)), table_(new QTableWidget(0, kColumns, this)) {
  setObjectName(QStringLiteral("month_comparison"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(caption_);
  layout->addWidget(table_);
  caption_->setWordWrap(true);
  table_->setHorizontalHeaderLabels({QStringLiteral("项目"), QStringLiteral("本月"), QStringLiteral("上月"),
                                     QStringLiteral("变化%"), QStringLiteral("去年同月"), QStringLiteral("变化%")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  // This must follow the call for all sections, which would otherwise overwrite the label column's
  // mode.
  table_->horizontalHeader()->setSectionResizeMode(kLabel, QHeaderView::Stretch);
  setMinimumWidth(640);

  connect(&window_, &ReportWindow::pagesChanged, this, [this] { scheduledRefresh_.request(); });
  // Forms are numbered one below their pages, so pages 5 to 8 are forms 4 to 7.
  for (int page = kFirstComparedPage; page <= kLastComparedPage; ++page)
    connect(&window_.form(page - 1), &PageForm::dataChanged, this, [this] { scheduledRefresh_.request(); });
}

void MonthComparisonView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // Qt already counts the widget as visible during its show event, so refresh() passes its own
  // check.
  refresh();
}

void MonthComparisonView::refresh() {
  if (!isVisible()) return;
  // Emptying the table first keeps the figures of an earlier page from standing under the messages
  // of the early returns below.
  table_->setRowCount(0);
  const int page = window_.selectedPage();
  // compareMonths() asserts this range, so other pages must be turned away before the call.
  if (page < kFirstComparedPage || page > kLastComparedPage) {
    caption_->setText(QStringLiteral("第 5 至 8 页的数字可与上月和去年同月对比。"));
    return;
  }
  const Result<MonthComparison> compared = compareMonths(window_, page);
  if (!compared) {
    caption_->setText(compared.message());
    return;
  }
  const MonthComparison& comparison = *compared;
  if (comparison.figures.empty()) {
    caption_->setText(QStringLiteral("尚未载入月报。"));
    return;
  }
  // A month without a report is named in the caption, which tells its empty cells from fields that
  // merely have no value.
  QStringList missing;
  if (!comparison.previousMonthStored) missing << QStringLiteral("上月 %1").arg(comparison.month.previous().text());
  if (!comparison.lastYearStored) missing << QStringLiteral("去年同月 %1").arg(comparison.month.yearBefore().text());
  caption_->setText(
      QStringLiteral("%1 %2 与上月、去年同月对比").arg(comparison.month.text(), window_.pageCaption(page)) +
      (missing.isEmpty() ? QString() : QStringLiteral("；无存储的月报：") + missing.join(u'、')));

  table_->setRowCount(static_cast<int>(comparison.figures.size()));
  int row = 0;
  for (const ComparedFigure& figure : comparison.figures) {
    const QString texts[kColumns] = {figure.label,
                                     figure.currentText,
                                     figure.previousMonthText,
                                     changeText(figure.changeFrom(figure.previousMonth)),
                                     figure.lastYearText,
                                     changeText(figure.changeFrom(figure.lastYear))};
    for (int column = 0; column < kColumns; ++column) {
      auto* item = new QTableWidgetItem(texts[column]);
      if (column != kLabel) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The table takes ownership of the item and deletes it when the row count is reset.
      table_->setItem(row, column, item);
    }
    ++row;
  }
}

}  // namespace xl
