/*
 * Shows the rows of a figure in a table, through a proxy that sorts and filters what the paged
 * model has fetched so far. The total cannot come from those few rows, so the constructor reads it
 * separately with figureTotal(). A failure of either read is kept in read_; from then on
 * showFoot() shows its message and disables the export. Each fetched page and each change of the
 * filter renews the foot.
 */
#include "insight/figure_rows_dialog.h"

#include "host/qt_file_dialog.h"
#include "insight/figure_rows_csv.h"
#include "insight/view_dialog_layout.h"
#include "platform/atomic_file.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTableView>

namespace xl {

FigureRowsDialog::FigureRowsDialog(SqlConnection& db, const GeneratedFigure& figure, QWidget* parent)
    : QDialog(parent),
      db_(db),
      figure_(figure),
      model_(new FigureRowsModel(db, figure, this)),
      proxy_(new QSortFilterProxyModel(this)),
      table_(new QTableView(this)),
      filter_(new QLineEdit(this)),
      foot_(new QLabel(this)),
      export_(new QPushButton(QStringLiteral("导出 CSV(&C)"), this)) {
  setObjectName(QStringLiteral("figure_rows"));
  setWindowTitle(QStringLiteral("查看明细 - %1").arg(figure.label));
  resize(900, 560);
  proxy_->setSourceModel(model_);
  // With -1 the text is looked for in all columns, not just the first.
  proxy_->setFilterKeyColumn(-1);
  proxy_->setFilterCaseSensitivity(Qt::CaseInsensitive);
  proxy_->setSortRole(FigureRowsModel::kSortRole);
  table_->setModel(proxy_);
  table_->setSortingEnabled(true);
  // Enabling sorting sorts at once by the header's current column; -1 returns to the reader's
  // order until a header is clicked.
  table_->sortByColumn(-1, Qt::AscendingOrder);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  filter_->setPlaceholderText(QStringLiteral("筛选：任一列含有的文字"));
  filter_->setClearButtonEnabled(true);

  layOutViewDialog(*this, {filter_, export_}, table_, foot_);

  connect(filter_, &QLineEdit::textChanged, proxy_, &QSortFilterProxyModel::setFilterFixedString);
  // Slots run in the order of connection, so the proxy has already filtered by the new text when
  // showFoot() counts its rows.
  connect(filter_, &QLineEdit::textChanged, this, &FigureRowsDialog::showFoot);
  connect(model_, &QAbstractItemModel::rowsInserted, this, &FigureRowsDialog::showFoot);
  connect(model_, &FigureRowsModel::failed, this, [this](const QString& message) {
    read_ = Failure{message};
    showFoot();
  });
  connect(export_, &QPushButton::clicked, this, [this] { exportCsv(); });

  const Result<Decimal> total = figureTotal(db_, figure_);
  if (total)
    total_ = *total;
  else
    read_ = total.error();
  // The first page is fetched only after failed() is connected, so that its error reaches the
  // foot.
  model_->fetchMore({});
  showFoot();
}

void FigureRowsDialog::showFoot() {
  // Past this check total_ is set, since the constructor stores either the total or a failure.
  if (!read_) {
    foot_->setText(read_.message());
    export_->setEnabled(false);
    return;
  }
  const QString unit = figure_.isCount() ? rowKindOf(figure_).countUnit : QString();
  QString text = QStringLiteral("合计：%1 %2").arg(figure_.format.format(*total_), unit).trimmed();
  text += QStringLiteral("（已读 %1 行%2）")
              .arg(model_->rowCount())
              .arg(model_->canFetchMore({}) ? QStringLiteral("，向下滚动读取其余") : QString());
  // The filter sees only the rows fetched so far, so this count can grow with further pages.
  if (!filter_->text().isEmpty()) text += QStringLiteral("；筛选后 %1 行").arg(proxy_->rowCount());
  foot_->setText(text);
}

bool FigureRowsDialog::exportCsv(QString file) {
  // The pages not yet scrolled to are read first. An error there reaches the foot through
  // failed(), so nothing is shown here.
  if (!model_->fetchAll() || !total_) return false;
  Status folder;
  if (file.isEmpty()) {
    ChosenFile chosen = chooseFile(this, FileDialogMode::Save, QStringLiteral("导出 CSV"),
                                   figure_.field + QStringLiteral(".csv"), QStringLiteral("CSV (*.csv)"));
    file = chosen.path;
    folder = chosen.folder;
  }
  if (file.isEmpty()) return false;
  // The rows come from the model and not from the proxy: the file holds them all in the reader's
  // order, whatever the table's filter and sorting.
  if (const Status written = writeFileAtomically(file, figureRowsCsv(figure_, model_->rows(), *total_)); !written) {
    foot_->setText(QStringLiteral("无法写入 %1：%2").arg(file, written.message()));
    return false;
  }
  // A failure in `folder` does not fail the export; its message is only appended to the success
  // text.
  foot_->setText(QStringLiteral("已导出 %1 行到 %2").arg(model_->rowCount()).arg(file) +
                 (folder ? QString() : u'；' + folder.message()));
  return true;
}

}  // namespace xl
