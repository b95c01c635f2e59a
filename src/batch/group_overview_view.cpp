/*
 * Shows the group's overview in a sortable table and lets the user change the period, export the
 * rows or open a station. A refresh checks the typed period, calls the loader, and passes the rows
 * to showRows, which fills the source model that the sorting proxy presents to the table. The rows
 * are also kept in rows_, in source model order, so an export can map each visible line back to
 * its data. The foot line reports the outcome of each refresh and of each finished export.
 */
#include "batch/group_overview_view.h"

#include "platform/atomic_file.h"
#include "platform/decimal.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace xl {

namespace {

// Sorts the figures as exact numbers (an empty figure first) and the other
// columns as texts.
class OverviewSort : public QSortFilterProxyModel {
public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

protected:
  // Compares the display texts, as the model holds nothing else. As plain text "10.00" would sort
  // before "9.50"; as decimals it comes after.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override {
    if (left.column() < kFirstFigureColumn) return QSortFilterProxyModel::lessThan(left, right);
    const QString leftText = left.data().toString();
    const QString rightText = right.data().toString();
    // Two empty figures give false both ways and so count as equal, which sorting needs for a
    // consistent order. It also keeps empty texts away from the decimal conversion.
    if (leftText.isEmpty() || rightText.isEmpty()) return leftText.isEmpty() && !rightText.isEmpty();
    return Decimal::fromText(leftText) < Decimal::fromText(rightText);
  }
};

}  // namespace

GroupOverviewView::GroupOverviewView(Loader loader, const QString& year, const QString& month, QWidget* parent)
    : QWidget(parent), loader_(std::move(loader)) {
  setObjectName(QStringLiteral("group_overview"));
  setWindowTitle(QStringLiteral("集团月报概况"));
  period_ = new QLineEdit(year + u'-' + month, this);
  // The mask fixes only the shape, digits around a dash. It lets 2024-13 through, so refresh()
  // still checks the range.
  period_->setInputMask(QStringLiteral("9999-99"));
  auto* read = new QPushButton(QStringLiteral("刷新"), this);
  auto* exportButton = new QPushButton(QStringLiteral("导出 CSV…"), this);
  model_ = new QStandardItemModel(0, int(overviewHeader().size()), this);
  model_->setHorizontalHeaderLabels(overviewHeader());
  proxy_ = new OverviewSort(this);
  proxy_->setSourceModel(model_);
  table_ = new QTableView(this);
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  // Starts in ascending order of station code. The proxy keeps the order the user picks later,
  // also for rows that a refresh adds.
  table_->sortByColumn(0, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  foot_ = new QLabel(this);

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("月份："), this));
  top->addWidget(period_);
  top->addWidget(read);
  top->addStretch();
  top->addWidget(exportButton);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(table_);
  layout->addWidget(foot_);
  resize(900, 480);

  connect(read, &QPushButton::clicked, this, &GroupOverviewView::refresh);
  connect(period_, &QLineEdit::returnPressed, this, &GroupOverviewView::refresh);
  // The lambda drops the button's checked flag and passes no file, which makes exportCsv ask for
  // one.
  connect(exportButton, &QPushButton::clicked, this, [this] { exportCsv(); });
  connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    // The index belongs to the proxy, so the code is read from column 0 of the same visible row,
    // whichever column was clicked. The period sent is the last one read, not what may have been
    // typed since.
    const QString station = proxy_->index(index.row(), 0).data().toString();
    if (!station.isEmpty()) emit stationChosen(station, year_, month_);
  });
  // Comes last because refresh() uses the field, the model, the table and the foot line made
  // above.
  refresh();
}

bool GroupOverviewView::refresh() {
  static const QRegularExpression pattern(QRegularExpression::anchoredPattern(u"([0-9]{4})-([0-9]{2})"));
  const QRegularExpressionMatch match = pattern.match(period_->text());
  const int month = match.captured(2).toInt();
  // Without a match the captures are empty and convert to 0, so reading the month before this test
  // does no harm. A refused period leaves the table and the kept period as they were.
  if (!match.hasMatch() || match.captured(1).toInt() < 1 || month < 1 || month > 12) {
    foot_->setText(QStringLiteral("月份应为 YYYY-MM：%1").arg(period_->text()));
    return false;
  }
  const Result<std::vector<OverviewRow>> rows = loader_(match.captured(1), match.captured(2));
  if (!rows) {
    // A failed read shows no figures, not the last period's.
    showRows({});
    foot_->setText(rows.message());
    return false;
  }
  // Taken over only after a successful read, since the export's file name and stationChosen use
  // them.
  year_ = match.captured(1);
  month_ = match.captured(2);
  showRows(*rows);
  const auto stored = std::count_if(rows->begin(), rows->end(), [](const OverviewRow& row) { return row.stored; });
  foot_->setText(QStringLiteral("%1年%2月：%3 个服务站，%4 个已存储月报；双击一行打开该服务站的月报")
                     .arg(year_, month_)
                     .arg(rows->size())
                     .arg(stored));
  return true;
}

void GroupOverviewView::showRows(const std::vector<OverviewRow>& rows) {
  // Row i of the model must stay row i of rows_, which exportCsv indexes by source row. Change the
  // two together.
  rows_ = rows;
  // Removes only the rows; clearing the model would lose the header captions too.
  model_->removeRows(0, model_->rowCount());
  for (const OverviewRow& row : rows_) {
    QList<QStandardItem*> items;
    const QStringList fields = overviewFields(row);
    for (qsizetype column = 0; column < fields.size(); ++column) {
      auto* item = new QStandardItem(fields[column]);
      if (column >= kFirstFigureColumn) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      items << item;
    }
    // The model takes ownership of the items.
    model_->appendRow(items);
  }
  table_->resizeColumnsToContents();
}

bool GroupOverviewView::exportCsv(QString file) {
  if (file.isEmpty())
    file = QFileDialog::getSaveFileName(this, QStringLiteral("导出 CSV"),
                                        QStringLiteral("集团月报概况-%1%2.csv").arg(year_, month_),
                                        QStringLiteral("CSV (*.csv)"));
  // The user cancelled the dialog: nothing is written and the foot line keeps its text.
  if (file.isEmpty()) return false;
  // In the order the table is sorted, as the user sees it.
  std::vector<OverviewRow> shown;
  // If sorting puts source row 3 on top, r = 0 maps to rows_[3].
  for (int r = 0; r < proxy_->rowCount(); ++r) shown.push_back(rows_[proxy_->mapToSource(proxy_->index(r, 0)).row()]);
  if (const Status written = writeFileAtomically(file, overviewCsv(shown)); !written) {
    foot_->setText(QStringLiteral("无法写入 %1：%2").arg(file, written.message()));
    return false;
  }
  foot_->setText(QStringLiteral("已导出 %1 行到 %2").arg(shown.size()).arg(file));
  return true;
}

}  // namespace xl
